// Device channels: the window's close abandons a read or a write that waits.
#include <pty.h>

#include <chrono>
#include <thread>

#include "services/files/files_fixture.h"

using namespace zorb;
using namespace std::chrono;

class Devices : public FilesTest {
  protected:
    void SetUp() override {
        FilesTest::SetUp();
        char name[64];
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        setenv("ZORB_COM1", name, 1);
    }
    void TearDown() override {
        sa().signal_flags = 0;
        FilesTest::TearDown();
        unsetenv("ZORB_COM1");
        close(master_);
        close(slave_);
    }
    // Runs `wait` while the window closes 150 ms into it; the milliseconds it took.
    template <class F> static long closing_during(F wait) {
        std::thread closer([] {
            std::this_thread::sleep_for(150ms);
            set_signal(kSignalQuit);
        });
        auto start = steady_clock::now();
        wait();
        long ms = long(duration_cast<milliseconds>(steady_clock::now() - start).count());
        closer.join();
        return ms;
    }
    int master_ = -1, slave_ = -1;
};

TEST_F(Devices, WindowCloseAbandonsTheWait) {
    int c = open(kOpenIn, "COM1:");
    ASSERT_EQ(c, 1);
    int got = -1;
    long ms = closing_during([&] { got = bget(c); });
    EXPECT_EQ(got, 0);
    EXPECT_GE(ms, 150);
    EXPECT_LT(ms, 400);

    // Nobody reads the other side: fill the line until a write would wait, also once the
    // driver has moved what it could.
    sa().signal_flags = 0;
    char block[4096] = {};
    do {
        while (write(channel_handle(c), block, sizeof block) > 0) {
        }
        std::this_thread::sleep_for(50ms);
    } while (write(channel_handle(c), block, 1) > 0);
    ms = closing_during([&] { bput(c, 'x'); });
    EXPECT_GE(ms, 150);
    EXPECT_LT(ms, 400);
}
