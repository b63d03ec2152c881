/*
 * Drives the speech bubble as a small state machine. Check_NotRun advances it and adds the frame's
 * delta time on each call, so it has to be called once per frame for the timings to hold. When a
 * phrase is due it takes one from GetSpeech, which deals from the two decks that start loads, and
 * shows it with a line break added. Any positive energy puts everything back to the beginning.
 */
#include "game/play/NotRunSpeechMgr.h"

#include "data/strings/QVTableManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"

namespace {

constexpr float kQuietSeconds = 5.0f;
constexpr float kLongIdleSeconds = 30.0f;
constexpr float kShowSeconds = 1.0f;
constexpr float kGapSeconds = 2.0f;

std::string stringOf(const std::string& key) {
    if (auto* strings = QVTableManager::Instance()) return strings->GetString(key);
    return key;
}

// Byte offsets of the UTF-8 characters of `text`.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    // Each byte that is not a continuation byte begins a character: a three-byte character
    // followed by "a" gives the offsets 0 and 3.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!engine::utf8::isContinuation(text[i])) starts.push_back(i);
    return starts;
}

}  // namespace

void NotRunSpeechMgr::onCreate() { m_instatnce = this; }

void NotRunSpeechMgr::start() {
    // Cleared first so that a repeated start does not double the decks.
    m_listSpeechLow.clear();
    m_listSpeechHigh.clear();
    for (int i = 1; i <= 3; ++i) m_listSpeechLow.push_back(stringOf("STR_NOT_RUN_SPEECH_LOW_" + std::to_string(i)));
    for (int i = 1; i <= 7; ++i) m_listSpeechHigh.push_back(stringOf("STR_NOT_RUN_SPEECH_HIGH_" + std::to_string(i)));
}

std::string NotRunSpeechMgr::BreakBubbleLine(const std::string& _text) {
    std::vector<std::size_t> starts = characterStarts(_text);
    const std::size_t n = starts.size();
    // The early return also protects the unsigned n / 2 - 2 below, which would wrap around for n
    // under 4.
    if (n <= 7) return _text;
    std::string out = _text;
    // For 12 characters the search begins at index 4. Only the first space found is replaced, and
    // a text with no space from there on stays as it is.
    for (std::size_t pos = n / 2 - 2; pos < n; ++pos) {
        if (out[starts[pos]] == ' ') {
            out[starts[pos]] = '\n';
            break;
        }
    }
    return out;
}

void NotRunSpeechMgr::ApplySpeechBubble(const std::string& _text) {
    if (auto* label = m_textBubble.get()) label->setText(BreakBubbleLine(_text));
}

void NotRunSpeechMgr::showBubble(bool on) {
    if (auto* bubble = m_goSpeechBubble.get()) bubble->setActive(on);
}

void NotRunSpeechMgr::Check_NotRun(float _energy) {
    // The deck indexes go back to 0 too, so the next idle spell starts with a fresh shuffle.
    if (_energy > 0.0f) {
        m_fNotRunSpeechTime = 0.0f;
        m_speechState = SPEECH_STATE::NONE;
        m_nIndexLow = 0;
        m_nIndexHigh = 0;
        showBubble(false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    m_fNotRunSpeechTime += dt;
    if (m_fNotRunSpeechTime < kQuietSeconds) return;
    switch (m_speechState) {
        case SPEECH_STATE::NONE:
            // Only moves on; the bubble appears on the next call.
            m_speechState = SPEECH_STATE::SPEECH;
            break;
        case SPEECH_STATE::SPEECH:
            showBubble(true);
            ApplySpeechBubble(GetSpeech(m_fNotRunSpeechTime));
            m_fShowSpeechTime = 0.0f;
            m_speechState = SPEECH_STATE::SPEECH_WAIT;
            break;
        case SPEECH_STATE::SPEECH_WAIT:
            m_fShowSpeechTime += dt;
            if (m_fShowSpeechTime >= kShowSeconds) {
                showBubble(false);
                m_fNextSpeechTime = 0.0f;
                m_speechState = SPEECH_STATE::NEXT_SPEECH_WAIT;
            }
            break;
        case SPEECH_STATE::NEXT_SPEECH_WAIT:
            m_fNextSpeechTime += dt;
            // One second shown plus this two-second gap makes the cycle of about three seconds.
            if (m_fNextSpeechTime >= kGapSeconds) m_speechState = SPEECH_STATE::SPEECH;
            break;
    }
}

// Below 30 s the low deck is used, from exactly 30 s the high one. Each deck keeps its own index,
// so a switch does not disturb the other's place.
std::string NotRunSpeechMgr::GetSpeech(float _fNotRunTime) {
    const bool low = _fNotRunTime < kLongIdleSeconds;
    std::vector<std::string>& deck = low ? m_listSpeechLow : m_listSpeechHigh;
    int& index = low ? m_nIndexLow : m_nIndexHigh;
    if (deck.empty()) return {};
    // Index 0 marks the start of a pass, so the deck is reshuffled once per pass and its entries
    // are dealt in turn before any comes round again.
    if (index == 0) shuffle(deck);
    std::string phrase = deck[static_cast<std::size_t>(index)];
    index = (index + 1) % static_cast<int>(deck.size());
    return phrase;
}

// Shuffling in the middle of a pass can bring back a phrase already dealt, because the index is
// not reset.
void NotRunSpeechMgr::ShuffleSpeechLow() { shuffle(m_listSpeechLow); }
void NotRunSpeechMgr::ShuffleSpeechHigh() { shuffle(m_listSpeechHigh); }

// Fisher-Yates shuffle from the back. The swap needs j below k, otherwise deck[j] would lie past
// the end in the first round.
void NotRunSpeechMgr::shuffle(std::vector<std::string>& deck) {
    auto& random = engine::Runtime::current().random();
    for (std::size_t k = deck.size(); k >= 2; --k) {
        auto j = static_cast<std::size_t>(random.range(0, static_cast<int>(k)));
        std::swap(deck[j], deck[k - 1]);
    }
}
