// Debug statistics collector (frame rate, counters, timers, watches). The renderer creates one at start-up
// and deletes it at shut-down; the collection itself is not part of the base library yet.
#ifndef TROV_STATISTIC_H
#define TROV_STATISTIC_H

class Trov_Statistic
{
public:
    Trov_Statistic() {}
    ~Trov_Statistic() {}

private:
    Trov_Statistic(const Trov_Statistic&);
    Trov_Statistic& operator=(const Trov_Statistic&);
};

#endif // TROV_STATISTIC_H
