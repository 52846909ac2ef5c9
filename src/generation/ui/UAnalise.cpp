/*
 * Builds the read-only analysis window: a fixed-width, non-wrapping memo filled line by line, a
 * print button and a close button. The print action is a single process-wide function installed
 * through DefinirImpressao and kept in a function-local static, so every window shares it; while
 * none is installed, "Imprimir" only warns. The constructor publishes the window in the global
 * FrmAnalise, and the destroyed signal sets that global back to null.
 */
#include "generation/ui/UAnalise.h"

#include "core/base/Dialogs.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace sicom {

TFrmAnalise* FrmAnalise = nullptr;

namespace {

// Built on first use and kept until the program ends; it holds an empty function until
// DefinirImpressao installs one.
TFrmAnalise::Impressao& ImpressaoInstalada()
{
    static TFrmAnalise::Impressao impressao;
    return impressao;
}

} // namespace

void TFrmAnalise::DefinirImpressao(Impressao impressao)
{
    ImpressaoInstalada() = std::move(impressao);
}

TFrmAnalise::TFrmAnalise(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAnalise"));
    setWindowTitle(QStringLiteral("Análise de Inconsistências"));
    // Closing hides the dialog without deleting it, so an instance whose lifetime is managed
    // elsewhere, on the stack for one, stays valid after close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(720, 473);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    RzBitBtn1 = new QPushButton(QStringLiteral("Imprimir"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(BtnFechar, &QPushButton::clicked, this, [this] { BtnFecharClick(); });

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(RzBitBtn1);
    botoes->addWidget(BtnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(botoes);

    // Centred on the screen when it has no owner, on the owner otherwise (Qt's default).
    if (!owner && screen())
        move(screen()->availableGeometry().center() - rect().center());
    FrmAnalise = this;
    connect(this, &QObject::destroyed, [] { FrmAnalise = nullptr; });
}

void TFrmAnalise::AdicionarLinhas(const QStringList& linhas)
{
    for (const QString& linha : linhas)
        Memo1->appendPlainText(linha);
    // After the appends the view starts at the first line instead of the last one appended.
    Memo1->moveCursor(QTextCursor::Start);
}

QString TFrmAnalise::Texto() const
{
    return Memo1->toPlainText();
}

void TFrmAnalise::RzBitBtn1Click()
{
    if (!ImpressaoInstalada()) {
        dialogs().Warning(QStringLiteral("A impressão da análise não está disponível nesta instalação."),
            QStringLiteral("Atenção"));
        return;
    }
    // The remittance is whatever DefinirRemessa last set, or all zeros if it was never called.
    ImpressaoInstalada()(Texto(), m_remessa, this);
}

void TFrmAnalise::BtnFecharClick()
{
    close();
}

} // namespace sicom
