#include "frame/program.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "editor/run_editor.h"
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

const char* key_script_path(int argc, const char* const* argv) {
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], KEYS_OPTION, std::strlen(KEYS_OPTION)) == 0)
            path = argv[i] + std::strlen(KEYS_OPTION);
    return path;
}

// The retry question of create_work_file needs a key; without one (batch mode, or a key
// script that has run out) it counts as declined.
int create_work_file_or_give_up() {
    try {
        return create_work_file();
    } catch (const InputExhausted&) {
        return 0;
    }
}

void remove_work_file() {
    create_work_file_or_give_up();
    std::remove(WORK_FILE_NAME);
}

// There is no screen in batch mode: the header question goes to the terminal, or is
// answered no when nobody can be asked.
int ask_header_question(const char* text) {
    return stdin_is_terminal() ? terminal_ask_yes_no(text) : 0;
}

int run_batch(const BatchParams& batch) {
    int status = EXIT_DONE;
    if (create_work_file_or_give_up() == 2) {
        const char* input = batch.input_name;
        const char* output = batch.output_name;
        int result = scale_picture_file(input, output, batch.scale, ask_header_question);
        switch (result) {
        case SCALE_DONE:
            break;
        case SCALE_NO_WORK_FILE:
            complain(std::string("cannot append to the work file ") + WORK_FILE_NAME);
            break;
        case SCALE_NO_INPUT:
            complain(std::string("cannot open the input file '") + input + "'");
            break;
        case SCALE_DECLINED:
            complain(std::string("'") + input + "' does not begin like a picture file; not converted" +
                     (stdin_is_terminal() ? "" : " (no terminal to ask)"));
            break;
        case SCALE_READ_FAILED:
            complain(std::string("cannot read the input file '") + input + "'");
            break;
        case SCALE_WRITE_FAILED:
            complain(std::string("cannot write the converted picture to ") + WORK_FILE_NAME);
            break;
        case SCALE_OUTPUT_IS_WORK_FILE:
            complain(std::string("the output file cannot be the work file ") + WORK_FILE_NAME);
            break;
        default:
            complain(std::string("cannot rename the work file to '") + output + "'");
            break;
        }
        if (result != SCALE_DONE) status = EXIT_FAILED;
    } else {
        complain(std::string("cannot create the work file ") + WORK_FILE_NAME);
        status = EXIT_FAILED;
    }
    remove_work_file();
    return status;
}

int run_editor_mode() {
    int status = EXIT_DONE;
    if (create_work_file_or_give_up() == 2) {
        try {
            run_editor();
        } catch (const InputExhausted& e) {
            complain(e.what());
            status = EXIT_KEYS_EXHAUSTED;
        }
    } else {
        complain(std::string("cannot create the work file ") + WORK_FILE_NAME);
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

    if (headless && !headless->failure().empty()) {
        complain(headless->failure());
        if (status == EXIT_DONE) status = EXIT_FAILED;
    }
    set_host(nullptr);
    return status;
}
