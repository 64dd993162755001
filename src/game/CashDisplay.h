#pragma once
// What the daily rewards need of the main menu: showing the cash again after a prize.
class CashDisplay {
public:
    virtual ~CashDisplay() = default;
    virtual void UpdateCash() = 0;
};
