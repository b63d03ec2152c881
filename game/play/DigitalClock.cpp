/*
 * Splits a count of seconds into hours, minutes and seconds for the digit displays, so 3725 is
 * shown as 1, 2 and 5.
 */
#include "game/play/DigitalClock.h"

#include "framework/widgets/ImageNumberController.h"

void DigitalClock::SetTime(int _nSeconds) { SetTime(_nSeconds / 3600, (_nSeconds / 60) % 60, _nSeconds % 60); }

void DigitalClock::SetTime(int _nHour, int _nMinute, int _nSeconds) {
    if (auto* hour = m_numHour.get()) hour->SetNumber(_nHour);
    if (auto* minute = m_numMinute.get()) minute->SetNumber(_nMinute);
    if (auto* second = m_numSecond.get()) second->SetNumber(_nSeconds);
}
