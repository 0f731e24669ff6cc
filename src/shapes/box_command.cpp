#include "shapes/box_command.h"

#include "editor/cursor.h"
#include "editor/screen_planes.h"
#include "pc98/graphics.h"
#include "pc98/keys.h"
#include "pc98/text_window.h"
#include "picture/tpic_writers.h"
#include "shapes/confirm_shape.h"
#include "shapes/line_command.h"

namespace {

constexpr int ERASE_DENSITY = 11;
// The first proposal: this far right of and below the cursor.
constexpr int FIRST_SIZE = 20;
// The final solid outline's colour; with one plane selected it sets dots like 7.
constexpr int OUTLINE_COLOUR = 2;
// The dashed preview of a normal or thin pen.
constexpr int DASHED_PREVIEW_COLOUR = 4;

void take_back_box(const EditorState& st) {
    draw_shape_box(st.cursor_x, st.cursor_y, st.second_x, st.second_y, 0, LINE_SOLID, st.pen_size);
}

void draw_box_preview(const EditorState& st) {
    const bool thin_dashes = st.line_style == LINE_DASHED && st.pen_size != PEN_THICK;
    draw_shape_box(st.cursor_x, st.cursor_y, st.second_x, st.second_y,
                   thin_dashes ? DASHED_PREVIEW_COLOUR : 7, st.line_style, st.pen_size);
}

// The fill of a density on the selected plane; 0 and 10 are plain white and black.
void fill_box(int x1, int y1, int x2, int y2, int density) {
    if (density == 99) return;
    if (density == 0 || density == 10) {
        gr_line(x1, y1, x2, y2, 7, 2, 1, density == 0 ? 0 : 7);
        return;
    }
    const auto tile = shading_tile(editor_state(), density);
    gr_line(x1, y1, x2, y2, 7, 2, 2, static_cast<int>(tile.size()), tile.data());
}

void clear_box(int x1, int y1, int x2, int y2) { gr_line(x1, y1, x2, y2, 0, 2, 1, 0); }

// A box as it prints: the fill first, then the outline stroked over it, so that a dashed
// outline keeps its gaps over any fill. A white fill covers the inner line of a thick
// outline, as it does after a reload.
void draw_filled_box(int x1, int y1, int x2, int y2, int style, int border, int density, int pen,
                     int outline_colour) {
    fill_box(x1, y1, x2, y2, density);
    // The fill's own edge (a solid line, or the tile's dots) goes; the outline is stroked anew.
    if (density != 99 || border == 0) draw_shape_box(x1, y1, x2, y2, 0, LINE_SOLID, 1);
    if (border == 0) return;
    draw_shape_box(x1, y1, x2, y2, outline_colour, style, density == 0 ? 1 : pen);
}

}  // namespace

int confirm_box(int x1, int y1, int x2, int y2, int style, int border, int density, int pen,
                int kind) {
    erase_cursor(x2, y2, 0);
    draw_filled_box(x1, y1, x2, y2, style, border, density, pen, 7);
    const int answer = confirm_shape(kind == SHAPE_ERASE ? CONFIRM_ERASE : CONFIRM_PLAIN);
    gr_cls();
    if (answer != CONFIRM_OK) return answer;

    process().unsaved = 1;
    select_plane(PICTURE_PLANE);
    if (kind == SHAPE_ERASE) {
        clear_box(x1, y1, x2, y2);
        // Saved as an image, the rectangle must be empty on every plane.
        if (process().pck_mode == 1) {
            for (int plane : {OVERLAY_PLANE, PICTURE_PLANE, GRID_PLANE}) {
                select_plane(plane);
                clear_box(x1, y1, x2, y2);
            }
        }
    } else {
        draw_filled_box(x1, y1, x2, y2, style, border, density, pen,
                        style == LINE_SOLID ? OUTLINE_COLOUR : 7);
    }
    select_plane(OVERLAY_PLANE);
    return answer;
}

void box_command(EditorState& st) {
    int kind;
    if (st.shift_state == 0)
        kind = SHAPE_BOX;
    else if (st.shift_state == 1)
        kind = SHAPE_ERASE;
    else
        return;

    win_locate(st.message_window, 2, 1);
    if (kind == SHAPE_BOX) {
        ask_fill(st, FILL_BOX);
    } else {
        st.draw_border = 0;
        st.fill_density = ERASE_DENSITY;
    }
    const bool wide = process().wide_screen == 1;
    if (kind == SHAPE_BOX)
        show_placement_text(st, wide ? "対角線の端点を指定して下さい。(Ret:決定/ESC:取消/J:ｼﾞｬﾝﾌﾟ)"
                                     : "対角線の端点を指定して下さい。(Ret:決定 /ESC:取消/J:ｼﾞｬﾝﾌﾟ)");
    else
        show_placement_text(st, wide ? "矩形消去する、対角線の端点を指定して下さい。(Ret:決定/ESC:取消/J:ｼﾞｬﾝﾌﾟ)"
                                     : "矩形消去する、対角線の端点を指定して下さい。(Ret:決定 /ESC:取消/J:ｼﾞｬﾝﾌﾟ)");

    erase_cursor(st.cursor_x, st.cursor_y, 0);
    st.second_x = static_cast<i16>(st.cursor_x + FIRST_SIZE);
    st.second_y = static_cast<i16>(st.cursor_y + FIRST_SIZE);
    draw_shape_box(st.cursor_x, st.cursor_y, st.second_x, st.second_y, 7, LINE_SOLID, st.pen_size);
    draw_cursor(st.second_x, st.second_y, st.origin_x, st.origin_y);

    if (place_end_point(st, {take_back_box, draw_box_preview}) == SCAN_ESC) {
        end_placement_cancelled(st);
        reset_fill(st);
        return;
    }
    if (confirm_box(st.cursor_x, st.cursor_y, st.second_x, st.second_y, st.line_style,
                    st.draw_border, st.fill_density, st.pen_size, kind) == CONFIRM_OK)
        st.pending_count = static_cast<i16>(write_box(st.fill_density, st.pending_count, st.cursor_x,
                                                      st.cursor_y, st.second_x, st.second_y,
                                                      st.line_style, st.draw_border));
    end_placement_confirmed(st);
}
