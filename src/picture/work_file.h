#pragma once
// The work file: the picture header and every flushed line. It is created in the directory
// the run starts in, held open and locked for the whole run and never opened by name again,
// so a second editor, a planted link or a change of directory cannot touch it.
#include <sys/stat.h>

#include <cstddef>
#include <string>

constexpr const char* WORK_FILE_NAME = "veldor.$$$";
constexpr int WORK_FILE_IN_USE = 1;  // another running editor holds this directory's work file

// 2 when the work file holds just the header, 0 when it could not be made and the user
// declined to try again. The first call of a run creates and locks it; later calls (clear
// all, load) empty the held file and write the header anew.
int create_work_file();
// The first call of a run: as create_work_file, or WORK_FILE_IN_USE without a question and
// without touching the file. A leftover of an ended run that holds picture lines is kept
// first as a picture file (see recovered_picture).
int start_work_file();
// The name of the picture file made from a leftover work file at the start, or "".
const std::string& recovered_picture();
// Three bells and the work file's retry question; 1 to try again.
int ask_work_file_retry();

// Appends n bytes; false (errno set) when not all of them were written, and then none of them
// stays in the file.
bool append_to_work_file(const char* bytes, std::size_t n);
// Appends the lines held from failed appends and then these; on failure every one of them is
// held in memory, in order, for the next call. False when they are held.
bool append_or_hold(const char* bytes, std::size_t n);
// Lines that have not reached the work file yet, oldest first.
const std::string& held_lines();

// Writes the whole work file to fd; false when there is no complete one or a write failed.
bool copy_work_file(int fd);
// True when info describes the held work file.
bool is_work_file(const struct stat& info);
// The reason of the last failure, for messages.
int work_file_error();

// Ends the run's hold: the work file is removed from the directory it was made in (when the
// name still means it) and the lock goes with it.
void remove_work_file();
