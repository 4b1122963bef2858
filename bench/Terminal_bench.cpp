// Timing and bytes of the frame encoder: a first frame, a one-cell change, a menu bar move.
#include <benchmark/benchmark.h>

#include <string>

#include "terminal/FrameEncoder.h"

namespace tax1989 {
namespace {

constexpr std::uint8_t MenuText = 0x1E;  // yellow on blue
constexpr std::uint8_t MenuHighlight = 0xE9;  // blinking blue on brown

void Write(Page& page, int row, int column, std::string_view text, std::uint8_t attribute) {
    for (char c : text)
        page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column++ - 1)] =
            Cell{static_cast<std::uint8_t>(c), attribute};
}

// A main menu: 17 items from row 6, the first highlighted, the prompt below.
Page MenuPage() {
    Page page;
    for (auto& row : page) row.fill(Cell{' ', MenuText});
    for (int item = 1; item <= 17; ++item)
        Write(page, item + 5, 10, "MENU ITEM " + std::to_string(item), item == 1 ? MenuHighlight : MenuText);
    Write(page, 25, 16, "INPUT first letter  or use ARROWS and hit ENTER", 0xE1);
    return page;
}

void BM_FirstFrame(benchmark::State& state) {
    const Page page = MenuPage();
    const Frame frame{.page = &page, .border = 1};
    std::size_t bytes = 0;
    for (auto _ : state) {
        FrameEncoder encoder;
        const std::string out = encoder.encode(frame, {});
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FirstFrame);

// A digit typed into an amount field: one cell of the page changes, far
// from where the last frame left the cursor. Each pass starts from a copy of
// the encoder that has shown the menu, so the copy is part of the time.
void BM_OneCellChange(benchmark::State& state) {
    const Page before = MenuPage();
    Page after = before;
    Write(after, 12, 40, "5", MenuText);
    FrameEncoder shown;
    shown.encode(Frame{.page = &before, .border = 1}, {});
    std::size_t bytes = 0;
    for (auto _ : state) {
        FrameEncoder encoder = shown;
        const std::string out = encoder.encode(Frame{.page = &after, .border = 1}, {});
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OneCellChange);

// The highlight bar moves down one item: two rows change attribute.
void BM_MenuBarMove(benchmark::State& state) {
    Page pages[2] = {MenuPage(), MenuPage()};
    Write(pages[1], 6, 10, "MENU ITEM 1", MenuText);
    Write(pages[1], 7, 10, "MENU ITEM 2", MenuHighlight);
    FrameEncoder encoder;
    encoder.encode(Frame{.page = &pages[0], .border = 1}, {});
    std::size_t bytes = 0;
    int next = 1;
    for (auto _ : state) {
        const std::string out = encoder.encode(Frame{.page = &pages[next], .border = 1}, {});
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
        next = 1 - next;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MenuBarMove);

}  // namespace
}  // namespace tax1989
