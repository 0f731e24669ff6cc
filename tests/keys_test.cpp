/*
 * Checks key reading against a scripted Host. A read that finds no key queued asks the host, which
 * pushes one key with its shift state; a false answer surfaces as InputExhausted.
 */
#include <gtest/gtest.h>

#include "pc98/keys.h"
#include "pc98/machine.h"

namespace {

// A host that hands out a fixed list of keys, one per wait, then reports the end.
class ListHost : public Host {
public:
    explicit ListHost(std::initializer_list<KeyEvent> keys) : keys_(keys) {}
    bool wait_for_input() override {
        if (next_ == keys_.size()) return false;
        const KeyEvent& e = keys_[next_++];
        push_key(e.code, e.shift);
        return true;
    }
    void bell() override {}

private:
    std::vector<KeyEvent> keys_;
    std::size_t next_ = 0;
};

struct KeysTest : ::testing::Test {
    void TearDown() override {
        set_host(nullptr);
        reset_machine();
    }
};

TEST_F(KeysTest, ReadKeyKeepsShiftStateOfThatKey) {
    ListHost host{{0x3C00, SHIFT_SHIFT | SHIFT_CAPS}, {KEY_CTRL_Q, SHIFT_CTRL}};
    set_host(&host);
    EXPECT_EQ(read_key(), 0x3C00);
    EXPECT_EQ(read_shift_state(), 3);
    EXPECT_EQ(read_key(), KEY_CTRL_Q);
    EXPECT_EQ(read_shift_state(), SHIFT_CTRL);
    EXPECT_THROW(read_key(), InputExhausted);
}

// 3A00h has 0 in its low byte, so key_wait drops it and returns 0Dh from the next key.
TEST_F(KeysTest, KeyWaitSkipsKeysWithoutCharacter) {
    ListHost host{{0x3A00, 0}, {0x1C0D, 0}, {0x001B, 0}};
    set_host(&host);
    EXPECT_EQ(key_wait(), '\r');
    EXPECT_EQ(key_wait(), 0x1B);
}

// The single listed key is used up by the first read, so the second can be answered by the pending
// request alone. Reading it as F10 also clears the request.
TEST_F(KeysTest, QuitRequestReadsAsF10OnlyWhenArmed) {
    ListHost host{{0x2561, 0}};
    set_host(&host);
    request_quit();
    EXPECT_EQ(read_key(), 0x2561);  // not armed: the request waits
    arm_quit_key(true);
    EXPECT_EQ(read_key(), KEY_F10);
    EXPECT_FALSE(machine().quit_requested);
}

}  // namespace
