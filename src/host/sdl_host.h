#pragma once
// The desktop window: shows the machine at an integer scale and feeds it keys.
#include <memory>
#include <string>

#include "pc98/machine.h"

// Opens the window; returns null and sets error (UTF-8) when there is no display.
std::unique_ptr<Host> open_sdl_host(std::string& error);
