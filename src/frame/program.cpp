/*
 * Runs the program from command line to exit status. program_main answers a version request at
 * once, reads the options into a scratch state to learn the run mode, opens a host only for the
 * editor, then lets start_up read the options again into the process state before run_editor_mode
 * or run_batch does the work. Usage mode does no work of its own: exit_sequence prints the
 * summary. Failures go through complain to stderr and become the exit status.
 */
#include "frame/program.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "editor/prompts.h"
#include "editor/run_editor.h"
#include "editor/status_line.h"
#include "frame/options.h"
#include "frame/startup.h"
#include "host/headless_host.h"
#include "host/sdl_host.h"
#include "host/terminal.h"
#include "pc98/keys.h"
#include "pc98/machine.h"
#include "picture/batch_scale.h"
#include "picture/work_file.h"

namespace {

constexpr const char* KEYS_OPTION = "--keys=";

void complain(const std::string& message) { std::fprintf(stderr, "veldor: %s\n", message.c_str()); }

// Null means that no key script was asked for, which selects the window; "--keys=" alone gives an
// empty but non-null path. The last match wins, and case matters here.
const char* key_script_path(int argc, const char* const* argv) {
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], KEYS_OPTION, std::strlen(KEYS_OPTION)) == 0)
            path = argv[i] + std::strlen(KEYS_OPTION);
    return path;
}

// The retry question of the work file needs a key; without one (a key script that has run
// out) it counts as declined.
int start_work_file_or_give_up() {
    try {
        return start_work_file();
    } catch (const InputExhausted&) {
        return 0;
    }
}

std::string reason() { return std::strerror(work_file_error()); }

// The picture kept from a crashed run is named on the screen before the editor starts.
void tell_recovered(const std::string& name) {
    complain("the work file of an ended run was kept as " + name);
    std::string text = "前回の作業内容を " + name + " に保存しました(Ret) ";
    ask_yes_no(5, 22, text.c_str());
    clear_row(22);
}

// There is no screen in batch mode: the header question goes to the terminal, or is
// answered no when nobody can be asked.
int ask_header_question(const char* text) {
    return stdin_is_terminal() ? terminal_ask_yes_no(text) : 0;
}

// Scales one picture file and turns the outcome into a message; only SCALE_DONE counts as success.
// The system's reason is added just in the cases where a file operation failed.
int run_batch(const BatchParams& batch) {
    const std::string input = batch.input_name;
    const std::string output = batch.output_name;
    ScaleFailure failure;
    int result = scale_picture_file(batch.input_name, batch.output_name, batch.scale,
                                    ask_header_question, &failure);
    std::string why = std::strerror(failure.error);
    switch (result) {
    case SCALE_DONE:
        return EXIT_DONE;
    case SCALE_NO_OUTPUT_NAME:
        complain("the output file name is missing (-O=NAME)");
        break;
    case SCALE_OUTPUT_IS_WORK_FILE:
        complain("the output file '" + output + "' would be an editor's work file");
        break;
    case SCALE_OUTPUT_READ_ONLY:
        complain("the output file '" + output + "' is read-only or not an ordinary file; not replaced");
        break;
    case SCALE_NO_INPUT:
        complain("cannot open the input file '" + input + "': " + why);
        break;
    case SCALE_NO_TEMPORARY:
        complain("cannot create a new file beside the output file '" + output + "': " + why);
        break;
    case SCALE_DECLINED:
        complain("'" + input + "' does not begin like a picture file; not converted" +
                 (stdin_is_terminal() ? "" : " (no terminal to ask)"));
        break;
    case SCALE_READ_FAILED:
        complain("cannot read the input file '" + input + "': " + why);
        break;
    case SCALE_NOT_A_NUMBER:
        complain("line " + std::to_string(failure.line) + " of '" + input +
                 "' holds a number that scaled is too large to write; not converted");
        break;
    case SCALE_WRITE_FAILED:
        complain("cannot write the output file '" + output + "': " + why);
        break;
    // Any result not named above is reported as a failure to replace the output file, so a new
    // result code needs its own case.
    default:
        complain("cannot replace the output file '" + output + "': " + why);
        break;
    }
    return EXIT_FAILED;
}

int run_editor_mode() {
    int started = start_work_file_or_give_up();
    if (started == WORK_FILE_IN_USE) {
        complain(std::string("another editor is running in this directory (its work file ") +
                 WORK_FILE_NAME + " is in use)");
        // Said on the screen too: a window started from a menu has nobody reading stderr.
        try {
            ask_yes_no(5, 22, "このﾃﾞｨﾚｸﾄﾘでは別のVELDORが作業中です。終了します(Ret) ");
        } catch (const InputExhausted&) {
        }
        // Returns ahead of remove_work_file, because the work file in this directory belongs to
        // the other editor.
        return EXIT_FAILED;
    }
    int status = EXIT_DONE;
    if (started == 2) {
        try {
            if (!recovered_picture().empty()) tell_recovered(recovered_picture());
            run_editor();
        } catch (const InputExhausted& e) {
            // Running out of keys ends the editor but not this function: the check for held lines
            // and the removal of the work file still follow.
            complain(e.what());
            status = EXIT_KEYS_EXHAUSTED;
        }
        if (!held_lines().empty() && process().unsaved != 0) {
            complain(std::string("lines of the drawing could not be written to the work file ") +
                     WORK_FILE_NAME + ": " + reason() + "; they were not saved");
            // An exhausted key script keeps its own status, 3, even when lines were lost as well.
            if (status == EXIT_DONE) status = EXIT_FAILED;
        }
    } else {
        complain(std::string("cannot create the work file ") + WORK_FILE_NAME + ": " + reason());
        status = EXIT_FAILED;
    }
    remove_work_file();
    return status;
}

}  // namespace

int program_main(int argc, const char* const* argv) {
    // The options are read once ahead of the start-up: the run mode decides whether a window
    // is needed, and values too long for their fields are refused before anything starts.
    if (asks_for_version(argc, argv)) {
        std::fputs(version_line(), stdout);
        return EXIT_DONE;
    }
    // A throwaway copy: start_up sets the defaults in process() and parses the same arguments
    // again, so only the run mode is taken from here.
    ProcessState wanted;
    read_options(argc, argv, wanted);
    BatchParams batch;
    if (wanted.run_mode == RUN_BATCH) {
        std::string error;
        if (!read_batch_options(argc, argv, batch, error)) {
            complain(error);
            return EXIT_BAD_OPTION;
        }
    }

    std::unique_ptr<Host> host;
    // Borrowed view of the script host, kept for the failure check at the end; host owns the
    // object and keeps it alive until the function returns.
    HeadlessHost* headless = nullptr;
    if (wanted.run_mode == RUN_EDITOR) {
        std::string error;
        const char* keys = key_script_path(argc, argv);
        if (keys) {
            auto script_host = HeadlessHost::from_file(keys, error);
            headless = script_host.get();
            host = std::move(script_host);
        } else {
            host = open_sdl_host(error);
        }
        if (!host) {
            // The hosts' messages say what failed; a bare fallback in case one is silent.
            complain(!error.empty() ? error
                     : keys         ? std::string("cannot read the key script ") + keys
                                    : std::string("cannot open the window"));
            return EXIT_FAILED;
        }
        set_host(host.get());
    }

    int status = EXIT_DONE;
    // exit_sequence gives back what start_up took over, so it runs only when start_up succeeded.
    if (!start_up(argc, argv)) {
        complain("cannot open the graphics");
        status = EXIT_FAILED;
    } else {
        if (process().run_mode == RUN_EDITOR)
            status = run_editor_mode();
        else if (process().run_mode == RUN_BATCH)
            status = run_batch(batch);
        exit_sequence();
    }

    // A failure of the script host turns a status of 0 into 1 but does not hide one that already
    // tells of something else.
    if (headless && !headless->failure().empty()) {
        complain(headless->failure());
        if (status == EXIT_DONE) status = EXIT_FAILED;
    }
    // Withdraws the pointer before host is destroyed on return, so that none is left dangling.
    set_host(nullptr);
    return status;
}
