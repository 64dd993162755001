#pragma once
#include "economy/MedalsBaseManager.h"

class MedalsManager : public MedalsBaseManager {
public:
    // The number is the medal's identity in record names, counter keys, texts and sprites.
    enum Medal : int {
        FIRSTBLOOD = 1,
        MANDOWN = 2,
        REDBARRELRAGE = 3,
        THEPROFESSIONAL = 4,
        TANKBUSTER = 5,
        THEBUTCHER = 6,
        DESTROYEROFWORLDS = 7,
        POSTMAN = 8,
        MISSIONMASTER = 9,
        MONEYMAN = 10,
    };

protected:
    // MONEYMAN follows the highest cash ever held.
    std::optional<bool> UpdateMedalSpecific(int aMedal, std::int32_t aValue,
                                            const std::optional<std::string>& aString) override;
};
