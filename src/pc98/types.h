#pragma once
// Fixed-width integer names used across the emulated machine and its callers.
#include <cstddef>
#include <cstdint>

using i16 = std::int16_t;
using u16 = std::uint16_t;
using u8 = std::uint8_t;
using u32 = std::uint32_t;
