#pragma once
// Writes that either put every byte on the descriptor or say why not.
#include <cstddef>

// Writes all n bytes, going on after short writes and interruptions. False with errno set
// when a write failed.
bool write_fully(int fd, const char* bytes, std::size_t n);
