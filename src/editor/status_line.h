#pragma once
// Status line, command legend, function-key bar, help window and the row services.

void show_status_line(int x, int y, int origin_x, int origin_y, int line_style, int pen_size);
void show_command_legend();
void show_function_keys();
void show_fkey_label(int column, const char* text);
void show_help();
void clear_row(int row);
int show_row_message(int row, int kind, const char* text);
void ring_bell();
