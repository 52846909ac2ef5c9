/*
 * Keeps each field's declaration as dynamic properties on the widget itself, so code holding only
 * a QWidget can read it back with DeclaracaoDe and check the field. A save starts in
 * ConferirCamposDe, which walks a window's declared, enabled and visible fields and calls
 * ConferirCampo on each. ConferirCampo asks RecusaDoCampo for a message and shows it.
 * RecusaDoCampo names the field through RotuloDoCampo, then uses TCampoValor::Recusa or
 * RecusaDeclarada, which tests control characters, then Windows-1252, then the declared kind.
 * AnoDeReferencia keeps a module-wide year, set by DefinirAnoDeReferencia, that TCampoData uses
 * for two-digit years.
 */
#include "core/ui/DeclaracaoCampo.h"

#include "core/base/Dialogs.h"
#include "core/base/Relogio.h"
#include "core/base/Windows1252.h"
#include "core/data/BaseDados.h"
#include "core/ui/CampoData.h"
#include "core/ui/CampoValor.h"
#include "core/ui/GradeCampos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

// The look-up a field's declaration keeps, held by the field as a property.
namespace {
// Wraps the look-up so it can travel in a QVariant property. Q_DECLARE_METATYPE below registers it
// for QVariant::fromValue and value.
struct ExisteDoCampoDeclarado
{
    std::function<bool(qint64)> existe;
};
} // namespace
Q_DECLARE_METATYPE(ExisteDoCampoDeclarado)

namespace sicom {

namespace {

// Names of the dynamic properties that hold each part of a declaration on the widget.
const char* const kTipo = "sicomTipoCampo";
const char* const kRotulo = "sicomRotuloCampo";
const char* const kLargura = "sicomLarguraCampo";
const char* const kSemZero = "sicomSemZero";
const char* const kExiste = "sicomExisteCampo";
const char* const kValores = "sicomValoresCampo";
// Read by the settings' whole-number fields (DigitosMaximos).
const char* const kDigitosMaximos = "sicomDigitosMaximos";

// 0 means no year was set, so AnoDeReferencia falls back to the database and then to the clock.
int g_anoDeReferencia = 0;

QLineEdit* LinhaDe(QWidget* campo)
{
    if (auto* linha = qobject_cast<QLineEdit*>(campo))
        return linha;
    // A combo that is not editable has no line edit, and lineEdit() then gives null.
    if (auto* combo = qobject_cast<QComboBox*>(campo))
        return combo->lineEdit();
    return nullptr;
}

QString TextoBruto(const QWidget* campo)
{
    if (auto* linha = qobject_cast<const QLineEdit*>(campo))
        return linha->text();
    if (auto* combo = qobject_cast<const QComboBox*>(campo))
        return combo->currentText();
    // A plain text edit is read here although LinhaDe finds no line edit in it, so it is checked
    // but gets no case while typing.
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(campo))
        return memo->toPlainText();
    return QString();
}

// A character typed or pasted that no text column should hold: a TAB, a line break.
QString Controle(const QString& texto)
{
    // Reports only the first control character: TAB by name, and any other as U+ with four
    // lowercase hex digits, e.g. a line feed as "U+000a".
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return c == u'\t' ? QStringLiteral("TAB")
                              : QStringLiteral("U+%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
    return QString();
}

} // namespace

DeclaracaoCampo CampoTexto(const QString& rotulo, int largura, CaixaCampo caixa)
{
    DeclaracaoCampo d;
    d.tipo = TipoDeCampo::Texto;
    d.rotulo = rotulo;
    d.largura = largura;
    d.caixa = caixa;
    return d;
}

DeclaracaoCampo CampoDigitos(const QString& rotulo, int digitos, bool semZero)
{
    DeclaracaoCampo d;
    d.tipo = TipoDeCampo::Digitos;
    d.rotulo = rotulo;
    d.largura = digitos;
    d.semZero = semZero;
    return d;
}

DeclaracaoCampo CampoCodigo(const QString& rotulo, int digitos)
{
    DeclaracaoCampo d;
    d.tipo = TipoDeCampo::Codigo;
    d.rotulo = rotulo;
    d.largura = digitos;
    return d;
}

DeclaracaoCampo CampoCnpjCpf(const QString& rotulo)
{
    DeclaracaoCampo d;
    d.tipo = TipoDeCampo::CnpjCpf;
    d.rotulo = rotulo;
    // 14 digits bound both kinds, since a CNPJ has 14 and a CPF has 11.
    d.largura = 14;
    return d;
}

DeclaracaoCampo CampoCodigoAno(const QString& rotulo, int digitos)
{
    DeclaracaoCampo d;
    d.tipo = TipoDeCampo::CodigoAno;
    d.rotulo = rotulo;
    d.largura = digitos;
    return d;
}

DeclaracaoCampo CampoDeData(const QString& rotulo)
{
    DeclaracaoCampo d;
    d.tipo = TipoDeCampo::Data;
    d.rotulo = rotulo;
    return d;
}

DeclaracaoCampo CampoFlag(const QString& rotulo, const QStringList& valores)
{
    DeclaracaoCampo d;
    d.tipo = TipoDeCampo::Flag;
    d.rotulo = rotulo;
    d.valores = valores;
    // A flag is always typed in upper case, in line with the MaiusculasWindows1252 comparison in
    // RecusaDeclarada.
    d.caixa = CaixaCampo::Maiusculas;
    return d;
}

void DeclararCampo(QWidget* campo, const DeclaracaoCampo& declaracao)
{
    campo->setProperty(kTipo, int(declaracao.tipo));
    campo->setProperty(kRotulo, declaracao.rotulo);
    campo->setProperty(kLargura, declaracao.largura);
    campo->setProperty(kSemZero, declaracao.semZero);
    // An unset look-up is stored as an invalid QVariant, which DeclaracaoDe reads back as an empty
    // function.
    campo->setProperty(kExiste,
        declaracao.existe ? QVariant::fromValue(ExisteDoCampoDeclarado { declaracao.existe }) : QVariant());
    campo->setProperty(kValores, declaracao.valores);
    // Only whole-number fields publish their digit limit under kDigitosMaximos.
    if (declaracao.tipo == TipoDeCampo::Digitos)
        campo->setProperty(kDigitosMaximos, declaracao.largura);
    // The properties are already set at this point, so a field with no line edit, such as a plain
    // text edit, is still declared.
    QLineEdit* linha = LinhaDe(campo);
    if (!linha)
        return;
    // For an editable combo, the same declaration also goes on its inner line edit, and the
    // recursive call applies the case there. The combo itself gets no case call.
    if (linha != campo)
        DeclararCampo(linha, declaracao);
    else if (declaracao.caixa == CaixaCampo::Maiusculas)
        MaiusculasAoDigitar(linha);
    else if (declaracao.caixa == CaixaCampo::Minusculas)
        MinusculasAoDigitar(linha);
}

QLineEdit* NovoCampo(QWidget* pai, const char* nome, const DeclaracaoCampo& declaracao)
{
    QLineEdit* campo = nullptr;
    switch (declaracao.tipo) {
    case TipoDeCampo::Data:
        // These constructors declare the field themselves, from the kind and rotulo.
        campo = new TCampoData(declaracao.rotulo, pai); // declared by its constructor
        break;
    case TipoDeCampo::Valor:
        campo = new TCampoValor(declaracao.rotulo, pai);
        break;
    default:
        campo = new QLineEdit(pai);
        DeclararCampo(campo, declaracao);
        break;
    }
    campo->setObjectName(QLatin1String(nome));
    return campo;
}

bool CampoDeclarado(const QWidget* campo)
{
    return campo && campo->property(kTipo).isValid();
}

DeclaracaoCampo DeclaracaoDe(const QWidget* campo)
{
    DeclaracaoCampo d;
    if (!CampoDeclarado(campo))
        return d;
    d.tipo = TipoDeCampo(campo->property(kTipo).toInt());
    d.rotulo = campo->property(kRotulo).toString();
    d.largura = campo->property(kLargura).toInt();
    d.semZero = campo->property(kSemZero).toBool();
    d.existe = campo->property(kExiste).value<ExisteDoCampoDeclarado>().existe;
    d.valores = campo->property(kValores).toStringList();
    return d;
}

QString RotuloDoCampo(const QWidget* campo)
{
    // The caption the user reads beside or above it names it, so no refusal names another text.
    for (const QWidget* alvo = campo; alvo; alvo = alvo->parentWidget()) {
        // Each pass searches every QLabel in the field's window for a buddy equal to alvo.
        for (const QLabel* rotulo : campo->window()->findChildren<QLabel*>())
            if (rotulo->buddy() == alvo) {
                // E.g. "&Data inicial:" becomes "Data inicial". A label left empty after this is
                // passed over.
                QString texto = rotulo->text().remove(u'&').trimmed();
                while (texto.endsWith(u':'))
                    texto.chop(1);
                if (!texto.isEmpty())
                    return texto.trimmed();
            }
        // A combo's line edit goes by its combo's caption.
        if (!qobject_cast<const QComboBox*>(alvo->parentWidget()))
            break;
    }
    // With no label, the declared caption is used, else the objectName, so a message always names
    // something set in code.
    const QString declarado = campo->property(kRotulo).toString();
    return declarado.isEmpty() ? campo->objectName() : declarado;
}

QString TextoDoCampo(const QWidget* campo)
{
    return CaixaDoCampo(campo, TextoBruto(campo).trimmed());
}

QString RecusaDigitosDeclarada(const QString& rotulo, const QString& texto, int digitos)
{
    static const QRegularExpression somenteDigitos(QStringLiteral("^[0-9]*$"));
    const QString limpo = texto.trimmed();
    // An empty text matches, so a blank field is never refused here.
    if (!somenteDigitos.match(limpo).hasMatch())
        return QStringLiteral("O campo \"%1\" aceita somente algarismos: \"%2\".").arg(rotulo, limpo);
    if (digitos > 0 && limpo.size() > digitos)
        return QStringLiteral("O campo \"%1\" aceita no máximo %2 algarismos: \"%3\".")
            .arg(rotulo)
            .arg(digitos)
            .arg(limpo);
    return QString();
}

QString RecusaLarguraDeclarada(const QString& rotulo, const QString& texto, int largura)
{
    // Counts the QString units of the text as given. A largura of 0 or less sets no limit.
    if (largura <= 0 || texto.size() <= largura)
        return QString();
    return QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres; o texto informado tem %3.\n"
                          "Encurte-o para gravar.")
        .arg(rotulo)
        .arg(largura)
        .arg(texto.size());
}

QString RecusaControle(const QString& rotulo, const QString& texto)
{
    const QString controle = Controle(texto);
    if (controle.isEmpty())
        return QString();
    return QStringLiteral("O campo \"%1\" contém o caractere de controle %2, que não pode ser gravado.\n"
                          "Retire-o.")
        .arg(rotulo, controle);
}

QString RecusaDeclarada(const DeclaracaoCampo& declaracao, const QString& rotulo, const QString& texto)
{
    const QString limpo = texto.trimmed();
    // Control characters are sought in the untrimmed text, because trimming would drop a trailing
    // TAB or line break that was typed.
    if (const QString controle = RecusaControle(rotulo, texto); !controle.isEmpty())
        return controle;
    if (const QString estranho = ForaDeWindows1252(limpo); !estranho.isEmpty())
        return QStringLiteral("O campo \"%1\" contém o caractere \"%2\", que não pode ser gravado.\n"
                              "Retire-o ou troque-o por outro.")
            .arg(rotulo, estranho);
    switch (declaracao.tipo) {
    case TipoDeCampo::Texto:
        return RecusaLarguraDeclarada(rotulo, limpo, declaracao.largura);
    case TipoDeCampo::Digitos:
        if (const QString recusa = RecusaDigitosDeclarada(rotulo, limpo, declaracao.largura);
            !recusa.isEmpty())
            return recusa;
        // Refuses "0" and "000" alike, since toLongLong reads both as 0. A blank text passes.
        if (declaracao.semZero && !limpo.isEmpty() && limpo.toLongLong() == 0)
            return QStringLiteral("O campo \"%1\" não aceita o número 0: nenhum registro tem esse número.")
                .arg(rotulo);
        // The look-up is called only for a non-blank text that has already passed the digit
        // checks.
        if (declaracao.existe && !limpo.isEmpty() && !declaracao.existe(limpo.toLongLong()))
            return QStringLiteral("O campo \"%1\" não corresponde a nenhum registro: \"%2\".")
                .arg(rotulo, limpo);
        return QString();
    case TipoDeCampo::Codigo:
    case TipoDeCampo::CnpjCpf: {
        static const QRegularExpression codigo(QStringLiteral("^[0-9./ -]*$"));
        if (!codigo.match(limpo).hasMatch())
            return QStringLiteral("O campo \"%1\" aceita somente algarismos e os separadores . - /: \"%2\".")
                .arg(rotulo, limpo);
        QString digitos = limpo;
        // Separators are removed before counting, so "79.002-970" counts 8 digits.
        digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (declaracao.largura > 0 && digitos.size() > declaracao.largura)
            return QStringLiteral("O campo \"%1\" aceita no máximo %2 algarismos: \"%3\".")
                .arg(rotulo)
                .arg(declaracao.largura)
                .arg(limpo);
        return QString();
    }
    case TipoDeCampo::CodigoAno: {
        // Takes "12/17", and also "12", "12/" and "/17", since both the number and the year part
        // may be empty or shorter.
        static const QRegularExpression codigoAno(QStringLiteral("^([0-9]*)(/[0-9]{0,2})?$"));
        const QRegularExpressionMatch partes = codigoAno.match(limpo);
        if (!partes.hasMatch())
            return QStringLiteral("O campo \"%1\" aceita somente o número, uma barra e os dois algarismos "
                                  "do ano, como 12/17: \"%2\".")
                .arg(rotulo, limpo);
        if (declaracao.largura > 0 && partes.captured(1).size() > declaracao.largura)
            return QStringLiteral("O campo \"%1\" aceita no máximo %2 algarismos antes da barra: \"%3\".")
                .arg(rotulo)
                .arg(declaracao.largura)
                .arg(limpo);
        return QString();
    }
    case TipoDeCampo::Data:
        return TCampoData::Recusa(rotulo, limpo);
    case TipoDeCampo::Valor:
        // A declaration carries no sign, so any sign is taken here. A TCampoValor is sent to its
        // own sign in RecusaDoCampo before it gets this far.
        return TCampoValor::Recusa(rotulo, limpo, TCampoValor::Sinal::QualquerSinal);
    case TipoDeCampo::Flag:
        // An empty valores list takes any text. Otherwise the text, once converted by
        // MaiusculasWindows1252, must equal one of the values.
        if (limpo.isEmpty() || declaracao.valores.isEmpty()
            || declaracao.valores.contains(MaiusculasWindows1252(limpo)))
            return QString();
        return QStringLiteral("O campo \"%1\" aceita somente %2: \"%3\".")
            .arg(rotulo, declaracao.valores.join(QStringLiteral(", ")), limpo);
    }
    return QString();
}

QString RecusaDoCampo(const QWidget* campo)
{
    // A read-only line edit is never refused, since the user cannot change its text.
    if (auto* linha = qobject_cast<const QLineEdit*>(campo); linha && linha->isReadOnly())
        return QString();
    const QString rotulo = RotuloDoCampo(campo);
    // Tested before the declaration, so the field's own sign and required flag apply.
    if (auto* valor = qobject_cast<const TCampoValor*>(campo))
        return TCampoValor::Recusa(rotulo, valor->text(), valor->SinalAceito(), valor->Obrigatorio());
    return RecusaDeclarada(DeclaracaoDe(campo), rotulo, TextoBruto(campo));
}

bool ConferirCampo(QWidget* campo)
{
    const QString recusa = RecusaDoCampo(campo);
    if (recusa.isEmpty())
        return true;
    // Said, and the field keeps the focus with its text selected.
    dialogs().Warning(recusa);
    campo->setFocus();
    // For an editable combo, the text selected is that of its line edit.
    if (QLineEdit* linha = LinhaDe(campo))
        linha->selectAll();
    return false;
}

bool ConferirCamposDe(QWidget* janela)
{
    for (QWidget* campo : janela->findChildren<QWidget*>()) {
        // A combo's own line is checked as its combo.
        if (!CampoDeclarado(campo) || qobject_cast<QComboBox*>(campo->parentWidget()))
            continue;
        // isVisibleTo(janela) judges visibility only up to janela. A field still counts before the
        // window is shown, but a field on a hidden page does not.
        if (!campo->isEnabled() || (campo != janela && !campo->isVisibleTo(janela)))
            continue;
        // Stops at the first refusal, so only one message is shown.
        if (!ConferirCampo(campo))
            return false;
    }
    return true;
}

int AnoDeReferencia()
{
    if (g_anoDeReferencia > 0)
        return g_anoDeReferencia;
    // Next comes the year read from the MEXER field of DM->CdsCliente, taken only when the dataset
    // is open, not empty and the value is above 1900.
    if (DM && DM->CdsCliente.Active() && !DM->CdsCliente.IsEmpty())
        if (const int ano = DM->CdsCliente.FieldByName(QStringLiteral("MEXER")).AsString().trimmed().toInt();
            ano > 1900)
            return ano;
    // Last of all, the year of Hoje().
    return Hoje().year();
}

void DefinirAnoDeReferencia(int ano)
{
    // Passing 0 brings back the database and clock fallbacks.
    g_anoDeReferencia = ano;
}

} // namespace sicom
