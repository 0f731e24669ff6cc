#pragma once
// The editor's questions: yes/no, choice menus and the two line editors.
#include <cstddef>

// 1 for "y", "Y" or Return, otherwise 0. The shown text drops the message's last character.
int ask_yes_no(int column, int row, const char* text);
// 1 to n, or 99 when cancelled with ESC. Empty items are no items.
int choose_item(int column, int row, const char* item1, const char* item2, const char* item3,
                const char* item4, const char* item5, int width);
// Line editors write at most buffer_size - 1 bytes and a NUL into buffer; extra keys ring the
// bell. Result: the text, a lone "\r" for Return on an empty line, "" when cancelled.
void edit_line(char* buffer, std::size_t buffer_size, const char* title, int column, int row,
               const char* preset);
void input_line(char* buffer, std::size_t buffer_size, const char* title, int column, int row,
                int kind);
void clear_legend_rows();
