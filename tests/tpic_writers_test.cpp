/*
 * Checks the text that the picture writers build and how it moves through the pending lines to the
 * work file. A writer takes the number of the next free slot, puts one output line in each slot it
 * uses and returns the new count, which the caller hands to the next writer. The slots are shared
 * by all writers, and once more than 30 are in use they are appended to the work file and counting
 * starts again at 0. Numbers in the records go through format_number, which has to agree with
 * printf.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "pc98/machine.h"
#include "picture/pending_lines.h"
#include "picture/picture_header.h"
#include "picture/tpic_writers.h"
#include "picture/work_file.h"
#include "screen_script.h"
#include "work_dir.h"

namespace {

using work_dir::read_all;

// The pending text of slots 0 to count - 1, in output order.
std::string pending_text(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += pending_lines()[i];
    return text;
}

struct Writers : work_dir::InWorkDir {};

TEST(FormatNumber, FiveSignificantDigitsInTheGeneralForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Trailing zeros are dropped, and the exponent form is chosen after rounding to five digits,
    // as printf does.
    const Case cases[] = {
        {0, "0"},
        {-150, "-150"},
        {1000, "1000"},
        {99999, "99999"},
        {99999.5, "1e+05"},      // rounds up into the exponent form
        {123456, "1.2346e+05"},
        {-123456, "-1.2346e+05"},
        {0.5, "0.5"},
        {1.5707963, "1.5708"},
        {6.28319, "6.2832"},
        {12345.6, "12346"},
        {-1234.56, "-1234.6"},
        {0.0001, "0.0001"},
        {0.0000123, "1.23e-05"},
        {static_cast<double>(0.3f), "0.3"},  // single precision still prints 0.3
        {-0.0, "-0"},
    };
    for (const Case& c : cases) {
        char out[32];
        int len = format_number(out, sizeof out, c.value);
        EXPECT_STREQ(out, c.text) << c.value;
        EXPECT_EQ(len, static_cast<int>(std::strlen(c.text))) << c.value;
    }
}

// The printed form must be printf's "%.5g" exactly, also where rounding is close to a tie
// (scaled coordinates land on x.x5 and xx.xx5 often) or carries into another digit.
TEST(FormatNumber, AgreesWithPrintfOnScaledCoordinates) {
    const double near_ties[] = {1.00005, 2.00015, 10.0005, 99.9995, 99999.4999, 9.99995,
                                12345.5, 12344.5, 0.15, 1.5, 4.99995, 65432.1};
    std::vector<double> values(std::begin(near_ties), std::end(near_ties));
    // The three forms are scaling by p percent about the fixed point 170, scaling about 0, and a
    // single-precision quotient. With v = 1235 and p = 101 the first gives 1245.65, whose sixth
    // digit is the 5 that decides the rounding, while its binary value lies slightly off the tie.
    for (int p : {1, 3, 7, 33, 50, 99, 101, 110, 120, 133, 150, 999, 1001})
        for (int v = -3000; v <= 12000; v += 7) {
            values.push_back(((v - 170.0) * p) / 100 + 170);
            values.push_back((p * static_cast<double>(v)) / 100);
            values.push_back(static_cast<double>(static_cast<float>(v) / p));
        }
    for (double value : values) {
        char ours[32], theirs[32];
        format_number(ours, sizeof ours, value);
        std::snprintf(theirs, sizeof theirs, "%.5g", value);
        // Hexadecimal output shows the failing value to the last bit, which a decimal print could
        // round away.
        ASSERT_STREQ(ours, theirs) << std::hexfloat << value;
    }
}

TEST(FormatNumber, CutsToTheBufferSize) {
    char out[4];
    // Three characters and the terminator fit. The result is the length after the cut, unlike
    // snprintf, which would return 10 for "1.2346e+05".
    EXPECT_EQ(format_number(out, sizeof out, 123456), 3);
    EXPECT_STREQ(out, "1.2");
    EXPECT_EQ(format_number(out, sizeof out, -12345), 3);
    EXPECT_STREQ(out, "-12");
}

// start_count is the slot the writer begins at. A value above 0 shows that the record goes behind
// lines already pending and that the returned count includes them.
struct WriterCase {
    const char* name;
    int start_count;
    std::function<int(int)> write;
    const char* text;  // the slots from start_count on
};

TEST_F(Writers, RecordsAsTheWritersBuildThem) {
    // Dot 38, 53 is the origin and one dot is ten units, so 100, 100 becomes (100 - 38) * 10 = 620
    // and (100 - 53) * 10 = 470. The wings of an arrow lie 57.06 units behind its tip: 720 - 57.06
    // = 662.94 is written as 662. Filled boxes are written twice, first as a path ended by "ip"
    // with shading 0, then with the wanted density and border.
    const WriterCase cases[] = {
        {"solid line from the origin", 0,
         [](int n) { return write_line(n, 38, 53, 138, 53, 1); },
         "\\special{pa 0 0}%\n\\special{pa 1000 0}%\n\\special{fp}%\n"},
        {"dashed line left of the origin", 2,
         [](int n) { return write_line(n, 30, 60, 40, 40, 2); },
         "\\special{pa -80 70}%\n\\special{pa 20 -130}%\n\\special{da 0.05}%\n"},
        {"arrow to the right", 0,
         [](int n) { return write_arrow(n, 100, 100, 110, 100, 1); },
         "\\special{pa 620 470}%\n\\special{pa 720 470}%\n\\special{fp}%\n\\special{sh 1}%\n"
         "\\special{pa 720 470}%\n\\special{pa 662 451}%\n\\special{pa 662 488}%\n"
         "\\special{pa 720 470}%\n\\special{fp}%\n"},
        {"dashed arrow upwards", 0,
         [](int n) { return write_arrow(n, 100, 100, 100, 90, 2); },
         "\\special{pa 620 470}%\n\\special{pa 620 370}%\n\\special{da 0.05}%\n"
         "\\special{sh 1}%\n\\special{pa 620 370}%\n\\special{pa 601 427}%\n"
         "\\special{pa 638 427}%\n\\special{pa 620 370}%\n\\special{fp}%\n"},
        // wings left of x = 0 in tenfold units: truncated toward zero (-57.06 gives -57)
        {"arrow tip at x = 0", 0,
         [](int n) { return write_arrow(n, -10, 100, 0, 100, 1); },
         "\\special{pa -480 470}%\n\\special{pa -380 470}%\n\\special{fp}%\n\\special{sh 1}%\n"
         "\\special{pa -380 470}%\n\\special{pa -437 451}%\n\\special{pa -437 488}%\n"
         "\\special{pa -380 470}%\n\\special{fp}%\n"},
        {"unfilled box", 0,
         [](int n) { return write_box(99, n, 40, 60, 50, 70, 1, 1); },
         "%BOX2\n\\special{pa 20 70}%\n\\special{pa 120 70}%\n\\special{pa 120 170}%\n"
         "\\special{pa 20 170}%\n\\special{pa 20 70}%\n\\special{fp}%\n"},
        {"box of density 5 with border", 0,
         [](int n) { return write_box(5, n, 40, 60, 50, 70, 1, 1); },
         "%BOX1\n\\special{sh 0}%\n\\special{pa 20 70}%\n\\special{pa 120 70}%\n"
         "\\special{pa 120 170}%\n\\special{pa 20 170}%\n\\special{pa 20 70}%\n\\special{ip}%\n"
         "%BOX2\n\\special{sh 0.5}%\n\\special{pa 20 70}%\n\\special{pa 120 70}%\n"
         "\\special{pa 120 170}%\n\\special{pa 20 170}%\n\\special{pa 20 70}%\n\\special{fp}%\n"},
        {"rectangle erase", 0,
         [](int n) { return write_box(11, n, 40, 60, 51, 71, 1, 0); },
         "%BOX1\n\\special{sh 0}%\n\\special{pa 20 70}%\n\\special{pa 130 70}%\n"
         "\\special{pa 130 180}%\n\\special{pa 20 180}%\n\\special{pa 20 70}%\n\\special{ip}%\n"
         "%BOX2\n\\special{sh 0}%\n\\special{pa 20 70}%\n\\special{pa 130 70}%\n"
         "\\special{pa 130 180}%\n\\special{pa 20 180}%\n\\special{pa 20 70}%\n\\special{ip}%\n"
         "% Center{70,120}\n"},
        // the centre is halved toward zero: (-5 + 0) / 2 = -2
        {"white dashed box across x = 0", 0,
         [](int n) { return write_box(0, n, -5, 53, 0, 53, 2, 1); },
         "%BOX1\n\\special{sh 0}%\n\\special{pa -430 0}%\n\\special{pa -380 0}%\n"
         "\\special{pa -380 0}%\n\\special{pa -430 0}%\n\\special{pa -430 0}%\n\\special{ip}%\n"
         "%BOX2\n\\special{sh 0}%\n\\special{pa -430 0}%\n\\special{pa -380 0}%\n"
         "\\special{pa -380 0}%\n\\special{pa -430 0}%\n\\special{pa -430 0}%\n"
         "\\special{da 0.05}%\n% Center{-400,0}\n"},
        {"dot-sized arc", 0,
         [](int n) { return write_arc(pending_lines()[n], 100, 100, -99, -99, 0, 6.28319, 1, n); },
         "\\special{ar  620 470 14 14 0 6.2832}%\n"},
        {"elliptic arc", 4,
         [](int n) {
             // The slot pointer and the count passed at the end must name the same slot. Radii are
             // scaled like coordinates, so 7 and 3 become 70 and 30, and angles are passed on in
             // radians. Here kinds 0 and 2 give "ia" and kind 1 gives "ar".
             return write_arc(pending_lines()[n], 38, 53, 7, 3, 1.5707963, 3.1415926, 0, n);
         },
         "\\special{ia  0 0 70 30 1.5708 3.1416}%\n"},
        {"whole ellipse, angles as given", 0,
         [](int n) { return write_arc(pending_lines()[n], 48, 43, 5, 0, 6.28319, 0, 2, n); },
         "\\special{ia  100 -100 50 0 6.2832 0}%\n"},
    };
    for (const WriterCase& c : cases) {
        clear_pending_lines();
        int lines = 0;
        // One slot holds one output line, so the newlines in the expected text give the number of
        // slots used: three for the solid line, and a count of 5 for the dashed line that starts
        // at 2.
        for (const char* p = c.text; *p; ++p) lines += *p == '\n';
        int count = c.write(c.start_count);
        EXPECT_EQ(count, c.start_count + lines) << c.name;
        std::string written;
        for (int i = c.start_count; i < count; ++i) written += pending_lines()[i];
        EXPECT_EQ(written, c.text) << c.name;
    }
}

TEST_F(Writers, ArrowOfZeroLengthWritesNothing) {
    std::strcpy(pending_lines()[5], "keep");
    // With no length there is no direction to place the wings by; the count comes back unchanged
    // and the slot keeps its text.
    EXPECT_EQ(write_arrow(5, 70, 80, 70, 80, 1), 5);
    EXPECT_STREQ(pending_lines()[5], "keep");
}

TEST_F(Writers, SlotWritersDoNotCount) {
    struct Case {
        std::function<void(char*)> write;
        const char* text;
    };
    // These writers get a bare slot and no count, so the caller has to advance the count itself.
    // Shading is given in tenths: 3 is written as 0.3 and 10 as 1. Kind 3 ends a path with "da"
    // here, whereas write_line writes that record for style 2; the two numberings must not be
    // mixed.
    const Case cases[] = {
        {[](char* s) { write_shading(s, 0); }, "\\special{sh 0}%\n"},
        {[](char* s) { write_shading(s, 3); }, "\\special{sh 0.3}%\n"},
        {[](char* s) { write_shading(s, 5); }, "\\special{sh 0.5}%\n"},
        {[](char* s) { write_shading(s, 10); }, "\\special{sh 1}%\n"},
        {[](char* s) { write_path_end(s, 1); }, "\\special{fp}%\n"},
        {[](char* s) { write_path_end(s, 0); }, "\\special{ip}%\n"},
        {[](char* s) { write_path_end(s, 3); }, "\\special{da 0.05}%\n"},
        // an unknown kind writes nothing, and stale text of the slot does not survive
        {[](char* s) { write_path_end(s, 2); }, ""},
        {[](char* s) { write_center(s, 30, 60); }, "% Center{-80,70}\n"},
    };
    for (const Case& c : cases) {
        char slot[PENDING_LINE_SIZE] = "stale text";
        c.write(slot);
        EXPECT_STREQ(slot, c.text);
    }
}

TEST_F(Writers, PathPointTakesTenfoldCoordinates) {
    // The input is already in units, so the origin is 380, 530 and nothing is multiplied: 375 -
    // 380 = -5 and 535 - 530 = 5.
    EXPECT_EQ(write_path_point(0, 375, 535), 1);
    EXPECT_STREQ(pending_lines()[0], "\\special{pa -5 5}%\n");
}

TEST_F(Writers, FlushHappensWhenTheThirtyFirstLineIsPending) {
    ASSERT_EQ(create_work_file(), 2);
    // Creating the file already writes a header, so later contents are compared as this text plus
    // the flushed lines.
    const std::string header = read_all(WORK_FILE_NAME);
    int count = 0;
    for (int i = 0; i < 30; ++i) count = write_path_point(count, 380 + i, 530);
    EXPECT_EQ(count, 30);
    EXPECT_EQ(read_all(WORK_FILE_NAME), header);  // 30 are not more than 30
    // Copied before the flush, which empties the slots.
    std::string expected = header + pending_text(30);

    // A line record starting at 30: its first point is the 31st line and flushes all 31.
    count = write_line(count, 38, 53, 138, 53, 1);
    // The flush happens inside the record: the first point goes out with the 30 older lines, and
    // the second point and the path end take slots 0 and 1. A record can therefore be split
    // between the file and the slots, and the caller must go on with the returned count.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(read_all(WORK_FILE_NAME), expected + "\\special{pa 0 0}%\n");
    EXPECT_EQ(pending_text(2), "\\special{pa 1000 0}%\n\\special{fp}%\n");
    // A flush clears the slots as well as resetting the count, so old lines cannot be mistaken for
    // pending ones.
    for (int i = 2; i < PENDING_SLOTS; ++i) EXPECT_EQ(pending_lines()[i][0], '\0') << i;
}

TEST_F(Writers, CountAtCapacityIsFlushedBeforeWriting) {
    ASSERT_EQ(create_work_file(), 2);
    for (int i = 0; i < PENDING_SLOTS; ++i) std::strcpy(pending_lines()[i], "x\n");
    // The highest valid slot is PENDING_SLOTS - 1, so writing first and flushing afterwards would
    // go past the array. The full slots go out first and the point lands in slot 0.
    EXPECT_EQ(write_path_point(PENDING_SLOTS, 380, 530), 1);
    EXPECT_STREQ(pending_lines()[0], "\\special{pa 0 0}%\n");
    // Two bytes came from each slot, and the new point is still pending, so it adds nothing to the
    // file.
    EXPECT_EQ(read_all(WORK_FILE_NAME).size(), std::strlen(PICTURE_HEADER) + 2 * PENDING_SLOTS);

    // An arc handed the slot one past the last: written into the first slot after the flush.
    for (int i = 0; i < PENDING_SLOTS; ++i) std::strcpy(pending_lines()[i], "x\n");
    // The slots lie one after another, PENDING_LINE_SIZE bytes apart, so this is the address a
    // caller gets from a count at capacity. The writer has to drop it after flushing and use the
    // first slot.
    char* past_the_end = pending_lines()[0] + PENDING_SLOTS * PENDING_LINE_SIZE;
    EXPECT_EQ(write_arc(past_the_end, 38, 53, 1, 1, 0, 1, 1, PENDING_SLOTS), 1);
    EXPECT_STREQ(pending_lines()[0], "\\special{ar  0 0 10 10 0 1}%\n");
}

TEST_F(Writers, PenSizeMenu) {
    // RETURN and ESC carry their ASCII codes in the low byte; DOWN has zero there.
    constexpr u16 DOWN = 0x3D00, RETURN = 0x1C0D, ESC = 0x001B;
    struct Case {
        std::vector<u16> keys;
        int pen_size;
        const char* text;
    };
    // The selection starts on the current size, 1, and each DOWN moves it on by one. The third
    // entry writes 3, not 30, so the record cannot be worked out as ten times the size.
    const Case cases[] = {
        {{RETURN}, 1, "\\special{pn 10}%\n"},  // written even when the size stays the same
        {{DOWN, RETURN}, 2, "\\special{pn 20}%\n"},
        {{DOWN, DOWN, RETURN}, 3, "\\special{pn 3}%\n"},
        {{DOWN, ESC}, 1, ""},
    };
    for (const Case& c : cases) {
        // The host supplies the scripted keys and lives for one pass of the loop, so it is
        // detached at the end of the pass before it is destroyed.
        screen_script::ScriptHost host(c.keys);
        set_host(&host);
        clear_pending_lines();
        short pen_size = 1;
        // Starting at 3 puts the record in slot 3 and returns 4. ESC returns 3 again, leaving the
        // slot empty and the pen size as it was, although the selection had moved.
        int count = choose_pen_size(pen_size, 3);
        EXPECT_EQ(pen_size, c.pen_size);
        EXPECT_EQ(count, c.text[0] ? 4 : 3);
        EXPECT_STREQ(pending_lines()[3], c.text);
        set_host(nullptr);
    }
}

}  // namespace
