#include "platform/core/Ref.h"

#include <memory>
#include <vector>

#include "platform/core/Assert.h"

namespace platform::detail {
namespace {

constexpr std::size_t kChunkSize = 4096;

struct Table {
    // Chunks never move or go away, so slot addresses stay valid for the whole run.
    std::vector<std::unique_ptr<HandleSlot[]>> chunks;
    std::size_t usedInLastChunk = kChunkSize;
    std::vector<HandleSlot*> freeSlots;
};

Table& TheTable() {
    // Never destroyed: handles held by static registries may be read while the program exits.
    static Table* table = new Table;
    return *table;
}

}  // namespace

HandleSlot* HandleTable::Acquire() {
    TOLVEK_ASSERT_GAME_THREAD("a handle target made");
    Table& table = TheTable();
    if (!table.freeSlots.empty()) {
        HandleSlot* slot = table.freeSlots.back();
        table.freeSlots.pop_back();
        return slot;
    }
    if (table.usedInLastChunk == kChunkSize) {
        table.chunks.push_back(std::make_unique<HandleSlot[]>(kChunkSize));
        table.usedInLastChunk = 0;
    }
    return &table.chunks.back()[table.usedInLastChunk++];
}

void HandleTable::Release(HandleSlot* aSlot) {
    TOLVEK_ASSERT_GAME_THREAD("a handle target freed");
    TOLVEK_ASSERT(aSlot != nullptr && aSlot != &kEmptySlot, "only a live target gives its slot back");
    if (++aSlot->generation == 0) aSlot->generation = 1;  // 0 belongs to the empty slot
    TheTable().freeSlots.push_back(aSlot);
}

}  // namespace platform::detail
