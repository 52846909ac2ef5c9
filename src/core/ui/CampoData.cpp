/*
 * Implements the date field. LerData turns typed text into a QDate, and Recusa says why a text is
 * refused. The field's getters, the calendar popup and ConferirOrdemDatas all read the text
 * through LerData. The constructor declares the field as a Data field, so the shared checks in
 * DeclaracaoCampo send a save through TCampoData::Recusa. Leaving the field rewrites a readable
 * date as dd/MM/yyyy and leaves any other text as typed, so the refusal can quote it. A two-digit
 * year is bounded by AnoDeReferencia, and 01/01/1900 or earlier reads as no date.
 */
#include "core/ui/CampoData.h"

#include "core/base/Dialogs.h"
#include "core/base/Relogio.h"
#include "core/ui/DeclaracaoCampo.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

namespace sicom {

namespace {

// How far ahead of the database's year a year typed in two digits may lie.
constexpr int kAnosAdiante = 10;

// The day of a match of day, month and a two-digit year (slashes, or six digits), in this century.
QDate DataComAnoCurto(const QRegularExpressionMatch& partes)
{
    // Group 1 is empty when the six-digit alternative matched, and its parts then sit in groups 4
    // to 6. E.g. "010299" gives "01", "02", "99", so 01/02/2099, while "31/12/99" uses groups 1 to
    // 3.
    const int deslocamento = partes.captured(1).isEmpty() ? 3 : 0;
    return QDate(2000 + partes.captured(3 + deslocamento).toInt(), partes.captured(2 + deslocamento).toInt(),
        partes.captured(1 + deslocamento).toInt());
}

// A small page of a calendar, drawn here so the button looks the same on every machine.
QIcon IconeCalendario()
{
    // Draws on a transparent 16 by 16 pixmap: a bordered white page, a coloured band at its top
    // and three rows of four short marks below.
    QPixmap figura(16, 16);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setPen(QColor(60, 60, 60));
    pintor.setBrush(Qt::white);
    pintor.drawRect(1, 2, 13, 12);
    pintor.fillRect(2, 3, 12, 3, QColor(190, 40, 40));
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna = 0; coluna < 4; ++coluna)
            pintor.fillRect(3 + coluna * 3, 7 + linha * 2, 2, 1, QColor(60, 60, 60));
    return QIcon(figura);
}

} // namespace

TCampoData::TCampoData(const QString& rotulo, QWidget* parent)
    : QLineEdit(parent)
{
    setMinimumWidth(120);
    setMaximumWidth(130);
    setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    QAction* calendario = addAction(IconeCalendario(), QLineEdit::TrailingPosition);
    calendario->setObjectName(QStringLiteral("AcaoCalendario"));
    calendario->setToolTip(QStringLiteral("Calendário (F4)"));
    connect(calendario, &QAction::triggered, this, [this] { AbrirCalendario(); });
    // editingFinished comes on Enter or on losing focus, so a readable date is put in dd/MM/yyyy
    // form as soon as the user leaves the field.
    connect(this, &QLineEdit::editingFinished, this, [this] { Normalizar(); });
    // Declared as a Data field, so RecusaDoCampo and ConferirCamposDe check it through
    // TCampoData::Recusa.
    DeclaracaoCampo declaracao;
    declaracao.tipo = TipoDeCampo::Data;
    declaracao.rotulo = rotulo;
    DeclararCampo(this, declaracao);
}

QString TCampoData::Rotulo() const
{
    return RotuloDoCampo(this);
}

QDate TCampoData::LerData(const QString& texto)
{
    // Eight digits split 2+2+4 ("25022017") and six split 2+2+2 ("250217"). Seven digits, or any
    // other count, match neither pattern.
    static const QRegularExpression digitos(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4}|\\d{2})$"));
    static const QRegularExpression barras(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})$"));
    const QString limpo = texto.trimmed();
    QRegularExpressionMatch partes = digitos.match(limpo);
    if (!partes.hasMatch())
        partes = barras.match(limpo);
    if (!partes.hasMatch())
        return QDate();
    int ano = partes.captured(3).toInt();
    // A year of two digits is this century's while that lies no later than a few years after the
    // database's year (not the machine's, which may be years later): "99" would be 2099, which
    // nobody typing it means, and is refused rather than guessed.
    if (partes.captured(3).size() == 2) {
        ano += 2000;
        // With a reference year of 2017, "27" gives 2027 and is taken, while "28" gives 2028,
        // which is past 2027, and is refused.
        if (ano > AnoDeReferencia() + kAnosAdiante)
            return QDate();
    }
    // QDate rejects a day that does not exist, so 31/02/2017 is invalid and reads as no date.
    const QDate data(ano, partes.captured(2).toInt(), partes.captured(1).toInt());
    // The first day of 1900 stands for an empty date in these fields.
    return data.isValid() && data > minimumDate() ? data : QDate();
}

QString TCampoData::Recusa(const QString& rotulo, const QString& texto)
{
    const QString limpo = texto.trimmed();
    // A blank text and any text LerData reads are taken. The messages below only explain why
    // LerData gave an invalid date.
    if (limpo.isEmpty() || LerData(limpo).isValid())
        return QString();
    // A real day that these fields cannot hold (1900 stands for an empty date) is out of range,
    // not typed in the wrong form.
    static const QRegularExpression anoCurto(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2})$|^(\\d{2})(\\d{2})(\\d{2})$"));
    // Catches a two-digit year that forms a real day in 2000 to 2099 but lies past the reference
    // window, e.g. "31/12/99" with a reference year of 2017.
    if (const QRegularExpressionMatch partes = anoCurto.match(limpo);
        partes.hasMatch() && DataComAnoCurto(partes).isValid())
        return QStringLiteral("Ano de dois algarismos no campo \"%1\": \"%2\".\nInforme o ano com quatro "
                              "algarismos, como 31/12/1999.")
            .arg(rotulo, limpo);
    static const QRegularExpression dia(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$|^(\\d{2})(\\d{2})(\\d{4})$"));
    if (const QRegularExpressionMatch partes = dia.match(limpo); partes.hasMatch()) {
        // Uses the same group shift as DataComAnoCurto. A real day this early, such as
        // "01/01/1900", is one that LerData still refused.
        const int deslocamento = partes.captured(1).isEmpty() ? 3 : 0;
        const QDate data(partes.captured(3 + deslocamento).toInt(), partes.captured(2 + deslocamento).toInt(),
            partes.captured(1 + deslocamento).toInt());
        if (data.isValid() && data <= minimumDate())
            return QStringLiteral("Data fora do intervalo aceito no campo \"%1\": \"%2\".\nInforme uma data "
                                  "posterior a 01/01/1900.")
                .arg(rotulo, limpo);
    }
    // Anything else, such as "30/02/2017" or "25-02-2017", is in the wrong form or is no real day.
    return QStringLiteral("Data inválida no campo \"%1\": \"%2\".\nInforme a data como 25/02/2017.")
        .arg(rotulo, limpo);
}

QDate TCampoData::minimumDate()
{
    return QDate(1900, 1, 1);
}

QDate TCampoData::date() const
{
    const QDate data = LerData(text());
    return data.isValid() ? data : minimumDate();
}

void TCampoData::setDate(const QDate& data)
{
    // 01/01/1900 empties the field, matching what date() returns for an empty one, so passing
    // date() back to setDate() keeps an empty field empty.
    if (!data.isValid() || data <= minimumDate())
        clear();
    else
        setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    setCursorPosition(0);
}

void TCampoData::Normalizar()
{
    const QDate data = LerData(text());
    if (data.isValid())
        setText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

bool TCampoData::Conferir()
{
    if (!ConferirCampo(this))
        return false;
    // Normalized only after the check passes, so a refused text stays exactly as the message
    // quotes it.
    Normalizar();
    return true;
}

QCalendarWidget* TCampoData::AbrirCalendario()
{
    // m_calendario is a QPointer, so it becomes null once an earlier popup closes and deletes
    // itself. A popup still open is closed before the new one replaces it.
    if (m_calendario)
        m_calendario->close();
    auto* calendario = new QCalendarWidget(this);
    m_calendario = calendario;
    calendario->setObjectName(QStringLiteral("Calendario"));
    // As a popup it closes on a click outside it, and WA_DeleteOnClose then deletes it.
    calendario->setWindowFlags(Qt::Popup);
    calendario->setAttribute(Qt::WA_DeleteOnClose);
    calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calendario->setFirstDayOfWeek(Qt::Sunday);
    calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate data = LerData(text());
    calendario->setSelectedDate(data.isValid() ? data : sicom::Hoje());
    // The date is set first, and focus returns to the field after the close, so the keyboard is
    // back on the field with the chosen date shown.
    const auto escolher = [this, calendario](const QDate& dia) {
        setDate(dia);
        calendario->close();
        setFocus(Qt::PopupFocusReason);
    };
    // clicked covers a mouse click; activated covers a double click or Enter on the selected day.
    connect(calendario, &QCalendarWidget::clicked, this, escolher);
    connect(calendario, &QCalendarWidget::activated, this, escolher);
    calendario->adjustSize();
    // Opens just below the field's left edge, in screen coordinates.
    calendario->move(mapToGlobal(QPoint(0, height())));
    calendario->show();
    return calendario;
}

void TCampoData::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_F4
        || (evento->key() == Qt::Key_Down && (evento->modifiers() & Qt::AltModifier))) {
        AbrirCalendario();
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

bool ConferirOrdemDatas(const TCampoData* inicio, TCampoData* fim)
{
    const QDate deInicio = TCampoData::LerData(inicio->text());
    const QDate deFim = TCampoData::LerData(fim->text());
    // An empty or unreadable date is left to its own field's check, and equal dates pass. E.g.
    // 10/03/2017 followed by 09/03/2017 is refused.
    if (!deInicio.isValid() || !deFim.isValid() || deFim >= deInicio)
        return true;
    dialogs().Warning(QStringLiteral("A data do campo \"%1\" (%2) é anterior à do campo \"%3\" (%4). Informe "
                                     "uma data igual ou posterior.")
                          .arg(fim->Rotulo(), deFim.toString(QStringLiteral("dd/MM/yyyy")), inicio->Rotulo(),
                              deInicio.toString(QStringLiteral("dd/MM/yyyy"))));
    fim->setFocus();
    fim->selectAll();
    return false;
}

} // namespace sicom
