#pragma once
// Runs the program against a key script: no window, no display. Directives in the script
// write screenshots and text dumps when the program next waits for a key.
#include <memory>
#include <string>

#include "pc98/machine.h"

class HeadlessHost : public Host {
public:
    // Reads the script; on failure returns null and sets error to a message in UTF-8.
    static std::unique_ptr<HeadlessHost> from_file(const std::string& path, std::string& error);
    static std::unique_ptr<HeadlessHost> from_text(const std::string& script, std::string& error);
    ~HeadlessHost() override;

    bool wait_for_input() override;
    void bell() override;
    // Bells rung while the script ran.
    int bells() const;
    // Set when a directive failed (a screenshot that could not be written, ...).
    const std::string& failure() const;

    struct Impl;

private:
    explicit HeadlessHost(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
