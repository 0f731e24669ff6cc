#pragma once
// Substrings by character count. Each routine leaves dst empty when the request does not fit
// src, so callers never read past the end; dst must hold n + 1 bytes.

void left_chars(char* dst, const char* src, int n);
void right_chars(char* dst, const char* src, int n);
// start is 1-based.
void mid_chars(char* dst, const char* src, int start, int n);
