// Arbitrary picture files through the batch scaler: every read through scale_line in a
// buffer of its exact length (so a read past it is caught), then the whole file through
// scale_picture_file in a scratch directory. Lines come out well formed: no NUL, a line
// feed only at the end, a line with a number in it ends with one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "picture/batch_scale.h"
#include "picture/picture_header.h"
#include "scratch_run.h"

namespace {

namespace fs = std::filesystem;

// A token that starts with a digit right after one of the delimiters every rule shares.
bool has_number(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        bool after_delimiter = i == 0 || std::strchr(" ,()", line[i - 1]) != nullptr;
        if (after_delimiter && line[i] >= '0' && line[i] <= '9') return true;
    }
    return false;
}

void check_line(const std::string& read, int percent) {
    // An exact-size copy without terminator: scale_line gets the length and must keep to it.
    std::unique_ptr<char[]> line(new char[read.size()]);
    std::memcpy(line.get(), read.data(), read.size());
    const std::string before = "[prefix]";
    std::string out = before;
    LineScaled result = scale_line(line.get(), static_cast<int>(read.size()), percent, out);
    require(out.compare(0, before.size(), before) == 0);
    std::string added = out.substr(before.size());
    if (result == LineScaled::dropped) {
        require(added.empty());
        return;
    }
    if (result == LineScaled::not_a_number) return;  // the caller throws the line away
    require(added.find('\0') == std::string::npos);
    std::size_t feed = added.find('\n');
    require(feed == std::string::npos || feed == added.size() - 1);
    if (added != read && has_number(read)) require(!added.empty() && added.back() == '\n');
}

// The reads fgets makes of the text: at most 79 characters, up to and including a line
// feed; a NUL ends what strlen then sees of a read.
void check_reads(const std::string& text, int percent) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && end - i < SCALE_READ_SIZE - 1) {
            if (text[end++] == '\n') break;
        }
        std::string read = text.substr(i, end - i);
        read.resize(std::strlen(read.c_str()));
        check_line(read, percent);
        i = end;
    }
}

void check_file(const std::string& text, int percent, bool go_on) {
    const char* input = "in.tex";
    const char* output = "out.tex";
    fs::current_path(scratch_dir());
    std::remove(output);
    write_file(input, text);
    bool asked = false;
    int result = scale_picture_file(input, output, percent, [&](const char* question) {
        require(question != nullptr && !asked);
        asked = true;
        return go_on ? 1 : 0;
    });
    require(read_file(input) == text);  // the input is only read
    // Nothing is left beside the input and the output: no temporary, no work file.
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
        static_cast<void>(entry);
        ++files;
    }
    if (result == SCALE_DECLINED || result == SCALE_NOT_A_NUMBER) {
        require(result == SCALE_NOT_A_NUMBER || (asked && !go_on));
        require(!fs::exists(output) && files == 1);
    } else {
        require(result == SCALE_DONE && files == 2);
        std::string written = read_file(output);
        const std::string end = PICTURE_END;
        require(written.size() >= end.size() &&
                written.compare(written.size() - end.size(), end.size(), end) == 0);
    }
    fs::current_path(start_dir());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The scaler makes its new file beside the output in the current directory: a scratch one, entered
    // only while it runs. A sanitizer report from inside leaves the fuzzer there, so give
    // -artifact_prefix as an absolute path.
    prepare_scratch_run("batch_scale_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Two bytes of percentage (the 16 bits the option allows), one of answers, then the file.
    const int percent = static_cast<std::int16_t>(data[0] | data[1] << 8);
    const bool go_on = (data[2] & 1) != 0;
    std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
    check_reads(text, percent);
    check_file(text, percent, go_on);
    return 0;
}
