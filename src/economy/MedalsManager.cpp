/*
 * Keeps MONEYMAN's counter at the highest value reported, capped at the medal's target, and
 * returns nullopt for other medals.
 */
#include "economy/MedalsManager.h"

#include <algorithm>

std::optional<bool> MedalsManager::UpdateMedalSpecific(int aMedal, std::int32_t aValue,
                                                       const std::optional<std::string>&) {
    if (aMedal != MONEYMAN) return std::nullopt;
    std::int32_t& counter = Counter(aMedal);
    counter = std::min(std::max(counter, aValue), Target(aMedal));
    return true;
}
