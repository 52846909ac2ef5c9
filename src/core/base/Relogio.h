#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

namespace sicom {

// "Now" as the program reads it for what it writes (file dates, log dates, the signature date).
// Tests fix it, so that nothing they compare changes when a run crosses midnight.
QDateTime Agora();
QDate Hoje();

// While alive, Agora() and Hoje() read this clock (tests); the previous one comes back after.
class RelogioDeTeste
{
public:
    explicit RelogioDeTeste(const QDateTime& agora);
    explicit RelogioDeTeste(std::function<QDateTime()> relogio);
    ~RelogioDeTeste();
    RelogioDeTeste(const RelogioDeTeste&) = delete;
    RelogioDeTeste& operator=(const RelogioDeTeste&) = delete;

private:
    std::function<QDateTime()> m_anterior;
};

} // namespace sicom
