#pragma once
// Running the built program on a key script in a directory of its own, and reading back what
// it left: files, text dumps (@text) and plane images (@plane).
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace program_run {

namespace fs = std::filesystem;

inline std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A fresh, empty working directory per session, removed afterwards.
class Session {
public:
    explicit Session(const std::string& name) {
        std::string templ = (fs::temp_directory_path() / ("veldor-" + name + "-XXXXXX")).string();
        if (::mkdtemp(templ.data())) dir_ = templ;
    }
    ~Session() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const fs::path& dir() const { return dir_; }

    // Runs the program on the script; returns its exit status.
    // env: variable settings put before the command, as a shell reads them.
    int run(const std::string& script, const std::string& args = "", const std::string& env = "") const {
        std::ofstream(dir_ / "keys.txt", std::ios::binary) << script << '\n';
        std::string command = "cd '" + dir_.string() + "' && " + env + " timeout 30 '" VELDOR_BINARY
                              "' --keys=keys.txt " +
                              args + " >stdout.txt 2>stderr.txt";
        return std::system(command.c_str());
    }

    bool has(const std::string& name) const { return fs::exists(dir_ / name); }

    std::optional<std::string> file(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The rows of a text dump, row 1 first; empty when the dump was never written.
    std::vector<std::string> rows(const std::string& name) const {
        std::vector<std::string> out;
        std::istringstream in(file(name).value_or(""));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    fs::path dir_;
};

// One plane image as dots: white pixels are set dots.
struct Plane {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool loaded() const { return width > 0; }
    bool dot(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return rgb[(static_cast<std::size_t>(y) * width + x) * 3] != 0;
    }
    // The rectangle as '#' and '.' rows, each ended by "\n".
    std::string crop(int x1, int y1, int x2, int y2) const {
        std::string out;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) out += dot(x, y) ? '#' : '.';
            out += '\n';
        }
        return out;
    }
};

// The set dots in the rectangle x1..x2, y1..y2.
inline int dots_in(const Plane& p, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += p.dot(x, y);
    return n;
}

inline Plane load_plane(const fs::path& path) {
    Plane plane;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return plane;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return plane;
    plane.width = static_cast<int>(image.width);
    plane.height = static_cast<int>(image.height);
    plane.rgb = std::move(rgb);
    return plane;
}

// A fixture of '#' and '.' rows; lines starting with '#' followed by a blank are comments.
inline std::string load_dots_fixture(const std::string& name) {
    std::ifstream in(std::string(VELDOR_TEST_DATA) + "/" + name, std::ios::binary);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# ", 0) == 0) continue;
        out += line + '\n';
    }
    return out;
}

}  // namespace program_run
