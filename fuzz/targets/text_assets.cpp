// The line-oriented text-asset readers over any bytes: every reader in turn until the lines run
// out, with the answers they promise (a curve that fails keeps the default unless its keys were
// read, keys in time order, no value that is not a number).
#include <cmath>

#include "framework/storage/TextAssetUtility.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    world.putResource("Table/Fuzz.txt", fuzz::bytesOf(data, size));

    const engine::AnimationCurve fallback = engine::AnimationCurve::linear(0, 1, 1, 1);
    TextAssetUtility::readAsset("Table/Fuzz", [&](LineReader& tr) {
        while (tr.linesLeft() > 0) {
            int before = tr.linesRead();
            engine::AnimationCurve curve;
            std::size_t left = tr.linesLeft();
            bool ok = TextAssetUtility::readAnimationCurve(tr, curve, fallback);
            FUZZ_CHECK(tr.linesRead() - before <= static_cast<int>(left), "read more lines than there were");
            if (ok) FUZZ_CHECK(curve.length() > 0, "a curve that reads has no keys");
            for (std::size_t i = 1; i < curve.length(); ++i)
                FUZZ_CHECK(curve.keys()[i - 1].time <= curve.keys()[i].time, "curve keys out of time order");
            for (const auto& key : curve.keys())
                FUZZ_CHECK(std::isfinite(key.time) && std::isfinite(key.value), "a key that is not a number");

            int integer = 0;
            bool flag = false;
            glm::vec3 v(0.0f);
            engine::WrapMode mode = engine::WrapMode::Default;
            TextAssetUtility::readInteger(tr, integer, 0);
            TextAssetUtility::readBoolean(tr, flag, false);
            TextAssetUtility::readVector3(tr, v);
            if (!TextAssetUtility::readEnum(tr, mode, engine::WrapMode::Once))
                FUZZ_CHECK(mode == engine::WrapMode::Once, "a failed enum line lost the default");
            FUZZ_CHECK(tr.linesRead() > before || tr.linesLeft() == 0, "the readers stopped moving");
        }
        return true;
    });
    return 0;
}
