// temp_dir.h — a folder of a test's own: made fresh under the system's
// temporary folder (TMPDIR) with a unique name, removed with everything in
// it when the object goes, whether the test passed or not. Tests that write
// files use it, so nothing is left behind and two runs never share a folder.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace koren_test {

class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string name = (base / ("koren_" + tag + "_XXXXXX")).string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace koren_test

namespace koren_test {

// A fresh, uniquely named folder under TMPDIR, for a fixture that removes
// it itself; never the same folder as another test's or another run's.
inline std::filesystem::path unique_dir(const std::string& tag) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string name = (base / ("koren_" + tag + "_XXXXXX")).string();
    if (!::mkdtemp(name.data())) return base / ("koren_" + tag + "_" + std::to_string(::getpid()));
    return name;
}

}  // namespace koren_test
