#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QString>

class QCalendarWidget;
class QKeyEvent;

namespace sicom {

// A date typed as digits ("25022017") or with bars ("25/02/2017", "25/2/2017"), shown as
// dd/MM/yyyy once the field is left; the button at its right picks it from a calendar, which opens
// on the date shown or, for an empty field, on today. An empty field stands for no date; saving
// refuses a date that does not exist ("31/02/2017") with a message naming the field.
class TCampoData : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCampoData(const QString& rotulo, QWidget* parent = nullptr);
    // The caption laid out for the field, else the one it was made with.
    QString Rotulo() const;
    // The date shown; minimumDate() when the field is empty or its text is not a date.
    QDate date() const;
    // minimumDate() (or an invalid date) empties the field.
    void setDate(const QDate& data);
    // What an empty field reads as, so "date() == minimumDate()" asks whether it is empty.
    static QDate minimumDate();
    bool Vazia() const { return text().trimmed().isEmpty(); }
    // When the text is not a date: says so naming the field, keeps the focus here, false.
    bool Conferir();
    // The calendar, opened on the date shown or on today; it sets the field when a day is chosen.
    QCalendarWidget* AbrirCalendario();

    // A typed text as a date; invalid for a text that is no date.
    static QDate LerData(const QString& texto);
    // Why a typed text is not a date that a field (or a grid cell) named rotulo takes, the
    // message naming it; empty for a date or a blank text.
    static QString Recusa(const QString& rotulo, const QString& texto);

protected:
    // F4 or Alt+Down opens the calendar.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Normalizar();

    QPointer<QCalendarWidget> m_calendario;
};

// When both dates are filled and fim is before inicio: says so naming both fields, focuses fim,
// false.
bool ConferirOrdemDatas(const TCampoData* inicio, TCampoData* fim);

} // namespace sicom
