// Walking the keys of an index alone: its pages read straight from the file in key order,
// never a record, and no page kept beyond the path to the key the walk is at.

#include <string>
#include <vector>

#include "catalog/isam/bt3.h"
#include "catalog/isam/bt3_errors.h"
#include "catalog/isam/bt3_file.h"
#include "catalog/isam/btree.h"
#include "catalog/isam/index_file.h"

namespace tunedex {
namespace {

using namespace bt3;

class KeyWalk {
public:
    KeyWalk(Bt3File& file, Bt3KeyVisit visit, void* context)
        : indexes_(file.indexes),
          index_(file.currentIndex),
          key_(file.store.Keys()[static_cast<size_t>(file.currentIndex)]),
          visit_(visit),
          context_(context),
          version_(file.indexes.Version()) {}

    // 0 or the error number; `given` counts the keys handed to the visitor either way.
    int Run(int32_t& given) {
        given = 0;
        const int32_t root = indexes_.Root(index_);
        if (root == 0) return kNoError;
        if (const int error = Enter(root)) return error;
        while (depth_ > 0) {
            Step& step = steps_[depth_ - 1];
            const RawPage& page = step.page;
            bool stop = false;
            if (page.IsLeaf()) {
                for (size_t i = 0; i < page.count && !stop; ++i) {
                    if (const int error = Give(page, i, given, stop)) return error;
                }
                --depth_;
            } else if (step.nextChild > page.count) {
                --depth_;
            } else {
                // Child j - 1 is done: its separator comes next, then child j.
                const size_t j = step.nextChild++;
                if (j > 0) {
                    if (const int error = Give(page, j - 1, given, stop)) return error;
                }
                if (!stop) {
                    if (const int error = Enter(page.Child(j))) return error;
                }
            }
            if (stop) return kNoError;
        }
        return kNoError;
    }

private:
    struct Step {
        RawPage page;
        size_t nextChild = 0;  // of an inner page: the next child to walk
    };

    int Enter(int32_t offset) {
        if (depth_ > static_cast<size_t>(kMaxTreeDepth)) return kCorruption;
        if (depth_ == steps_.size()) steps_.emplace_back();
        Step& step = steps_[depth_];
        step.nextChild = 0;
        if (const int error = indexes_.ReadPage(index_, offset, step.page)) return error;
        if (step.page.count == 0) return kCorruption;
        ++depth_;
        return kNoError;
    }

    int Give(const RawPage& page, size_t i, int32_t& given, bool& stop) {
        // Keys only ever grow along an index, so a damaged tree whose children lead back up
        // cannot keep the walk going for ever.
        keyBytes_.assign(reinterpret_cast<const char*>(page.Key(i)),
                         static_cast<size_t>(page.keyLength));
        if (given > 0 && key_.Compare(keyBytes_, previous_) <= 0) return kCorruption;
        keyBytes_.swap(previous_);  // previous_ is now this key
        const size_t serial = key_.Duplicates() ? 4 : 0;
        ++given;
        stop = visit_(context_, previous_.data() + serial, key_.Length(), page.Address(i)) != 0;
        // The pages of the path are copies: a change would leave the walk on stale ones.
        return indexes_.Version() == version_ ? kNoError : kBadArguments;
    }

    IndexFile& indexes_;
    const int index_;
    const KeyDefinition& key_;
    const Bt3KeyVisit visit_;
    void* const context_;
    const uint64_t version_;
    std::vector<Step> steps_;
    size_t depth_ = 0;
    std::string keyBytes_;
    std::string previous_;
};

}  // namespace

int32_t bt3WalkKeys(Bt3Handle handle, Bt3KeyVisit visit, void* context) {
    if (!IsOpenHandle(handle)) return Fail(kBadHandle);
    if (visit == nullptr) return Fail(kBadArguments);
    return Guarded(
        [&]() -> int32_t {
            int32_t given = 0;
            KeyWalk walk(*handle, visit, context);
            if (const int error = walk.Run(given)) return Fail(error);
            return given;
        },
        int32_t{-1});
}

}  // namespace tunedex
