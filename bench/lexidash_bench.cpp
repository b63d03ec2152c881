// The cost of the engine's frame loop and of the event bus, each against the plain C++ it
// replaces, measured in the same run; and the program that runs every benchmark file's groups
// and prints their ratios. Only the ratios matter; absolute times vary by machine.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchReport.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/EventEnums.h"
#include "framework/events/EventManager.h"

namespace {

// 10,000 components spread as 10 on each of 1,000 objects, a shape closer to a real scene than
// one giant object or one component per object.
constexpr int kObjects = 1000;
constexpr int kComponentsPerObject = 10;
constexpr int kComponents = kObjects * kComponentsPerObject;
constexpr int kHandlers = 5;

// Two concrete classes mixed at run time, so neither the frame loop nor the plain loop can be
// turned into direct calls by the optimiser guessing the only override.
class TickA : public engine::Component {
public:
    void update() override { ++counter; }
    std::uint64_t counter = 0;
};

class TickB : public engine::Component {
public:
    void update() override { counter += 2; }
    std::uint64_t counter = 0;
};

// Decided at run time; the optimiser cannot know which class goes where.
volatile int g_mixStride = 2;
int mixStride() { return g_mixStride; }

// Hands a value to the optimiser as read by unknown code, and all memory as possibly changed.
// The read-only form: with GCC 12 the read-write form garbled a local pointer here.
template <class T>
void escape(const T& value) {
    benchmark::DoNotOptimize(value);
}

std::unique_ptr<engine::Runtime> openRuntime() {
    auto rt = std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>(1.0 / 60.0));
    rt->open();
    return rt;
}

// Fills the scene and returns the components in creation order.
std::vector<engine::Component*> populate() {
    const int stride = mixStride();
    std::vector<engine::Component*> all;
    all.reserve(kComponents);
    for (int o = 0; o < kObjects; ++o) {
        engine::SceneObject* object = engine::SceneObject::create("Ticker" + std::to_string(o));
        for (int c = 0; c < kComponentsPerObject; ++c) {
            const int i = o * kComponentsPerObject + c;
            if (i % stride == 0) all.push_back(object->addComponent<TickA>());
            else all.push_back(object->addComponent<TickB>());
        }
    }
    return all;
}

// One frame: no component overrides fixedUpdate, so the fixed steps that fall due with a 1/60
// clock have nothing to run, and headless nothing is drawn; what is left is the per-frame pass.
void BM_Frame(benchmark::State& state) {
    auto rt = openRuntime();
    std::vector<engine::Component*> all = populate();
    rt->frame();  // start notices out of the way
    for (auto _ : state) {
        rt->frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
    all.clear();
    rt.reset();
}

// The same 10,000 components, their update called directly through base pointers.
void BM_PlainLoop(benchmark::State& state) {
    auto rt = openRuntime();
    std::vector<engine::Component*> all = populate();
    rt->frame();
    engine::Component** data = all.data();
    const std::size_t count = all.size();
    escape(data);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) data[i]->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    all.clear();
    rt.reset();
}

// The handlers both sides call: each reads the event's argument and adds it to a sink.
std::vector<EventProcessor> makeHandlers(std::uint64_t* sink) {
    std::vector<EventProcessor> handlers;
    for (int h = 0; h < kHandlers; ++h) {
        handlers.emplace_back([sink, h](EventBase& e) {
            *sink += static_cast<Event_CommonEventArg&>(e).arg1.size() + static_cast<std::uint64_t>(h);
            escape(*sink);
        });
    }
    return handlers;
}

// One pooled send through the bus to 5 object-tied handlers, one at each priority 0..4, so the
// send walks every priority and terminates the event after the last, freeing it for reuse.
void BM_BusSend(benchmark::State& state) {
    auto rt = openRuntime();
    std::uint64_t sink = 0;
    {
        EventManager* bus = EventManager::Instance();
        engine::SceneObject* owner = engine::SceneObject::create("Listener");
        std::vector<EventProcessor> handlers = makeHandlers(&sink);
        for (int h = 0; h < kHandlers; ++h)
            bus->registerEventProcessor(owner, GAME_EVENT::TRY_EVENT_START_WORD, h, handlers[static_cast<std::size_t>(h)]);
        rt->frame();
        bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "");  // fills the pool
        const std::uint64_t before = sink;
        bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "");
        if (sink == before) state.SkipWithError("the handlers were not called");
        for (auto _ : state) {
            bus->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "");
        }
    }
    escape(sink);
    state.SetItemsProcessed(state.iterations() * kHandlers);
    rt.reset();
}

// The same 5 handlers, called through std::function with one event built beforehand.
void BM_StdFunction(benchmark::State& state) {
    auto rt = openRuntime();
    std::uint64_t sink = 0;
    {
        std::vector<EventProcessor> handlers = makeHandlers(&sink);
        auto event = std::make_shared<Event_CommonEventArg>(engine::EnumValue(GAME_EVENT::TRY_EVENT_START_WORD));
        EventBase& e = *event;
        EventProcessor* data = handlers.data();
        escape(data);
        for (auto _ : state) {
            for (int h = 0; h < kHandlers; ++h) data[h](e);
            benchmark::ClobberMemory();
        }
    }
    escape(sink);
    state.SetItemsProcessed(state.iterations() * kHandlers);
    rt.reset();
}

const bool g_groups = addBenchGroup({{"BM_Frame", BM_Frame, [](auto* b) { b->Unit(benchmark::kMicrosecond); }},
                                     {"BM_PlainLoop", BM_PlainLoop, [](auto* b) { b->Unit(benchmark::kMicrosecond); }}},
                                    3) &&
                       addBenchGroup({{"BM_BusSend", BM_BusSend, [](auto* b) { b->Unit(benchmark::kNanosecond); }},
                                      {"BM_StdFunction", BM_StdFunction, [](auto* b) { b->Unit(benchmark::kNanosecond); }}},
                                     5);

const bool g_report = addBenchReport([](const RatioReporter& reporter) {
    printRatio(reporter, "frame/plain-loop", "BM_Frame", "BM_PlainLoop", 2.0, BenchClock::Cpu);
    printRatio(reporter, "bus/std::function", "BM_BusSend", "BM_StdFunction", 20.0, BenchClock::Cpu);
});

// Takes --ratio_repetitions=N (N >= 5) out of the arguments; false when it is malformed.
bool takeRepetitions(int& argc, char** argv) {
    const std::string flag = "--ratio_repetitions=";
    int out = 1;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) != 0) {
            argv[out++] = argv[i];
            continue;
        }
        char* end = nullptr;
        const long n = std::strtol(arg.c_str() + flag.size(), &end, 10);
        if (*end != '\0' || end == arg.c_str() + flag.size() || n < 5 || n > 1000) {
            std::fprintf(stderr, "%s: takes a whole number from 5 to 1000\n", flag.c_str());
            ok = false;
        } else {
            benchRepetitions() = static_cast<int>(n);
        }
    }
    argc = out;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Fixed allocator thresholds: left to adapt, glibc maps a buffer of a few hundred KB afresh
    // (and faults its pages in) or reuses heap memory depending on what ran before, which moved
    // a parse's time by a factor of four between runs.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    engine::Log::setStderr(false);
    if (!takeRepetitions(argc, argv)) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerBenchGroups();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& report : benchReports()) report(reporter);
    std::fflush(stdout);
    return 0;
}
