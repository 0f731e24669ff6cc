#pragma once
// The work file: the picture header and every flushed line, in the current directory.
#include <cstddef>

constexpr const char* WORK_FILE_NAME = "veldor.$$$";

// 2 when the work file was created with its header, 0 when it could not be and the user
// declined to try again.
int create_work_file();

// Appends n bytes to the work file; false when not all of them were written.
bool append_to_work_file(const char* bytes, std::size_t n);
