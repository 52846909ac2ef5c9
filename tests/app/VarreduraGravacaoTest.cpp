// What a hurried typist's values become in the database: every item of the main window's group
// bar, one test each (generated from the bar's own registry, so an item added later is swept
// without being named), opened on the demo; in each window that saves, every editable field takes
// each hostile text, the window saves as a user saves (its "Alterar", then its "Confirmar",
// "Gravar", "Salvar" or "Ok"), and the database is read by SQL: each text is stored as typed (in
// the field's case) or refused by a message naming the field's caption, with nothing written.
// The cell that changed is found by comparing every table before and after the save, so the
// sweep needs to know no window's table. A window that opens with no row has its filters chosen
// first (CarregarLinhas) until its rows show; a cell picked from a list takes some of its items.

#include "app/Programa.h"

#include "common/CarregarLinhas.h"
#include "common/LinhasQueADemoNaoTem.h"
#include "common/PesquisasDosCampos.h"
#include "common/PodePularNaCi.h"
#include "common/SessaoDoPrograma.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/Statement.h"
#include "core/ui/BarraGrupos.h"
#include "core/ui/CampoData.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "core/ui/FuncoesJanelas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

QString Classe(const QObject& objeto)
{
    return QString::fromLatin1(objeto.metaObject()->className()).section(QStringLiteral("::"), -1);
}

// ---- every table of the database, read by SQL

struct Tabela
{
    QStringList colunas;
    QList<QVariantList> linhas;
    qint64 escritas = 0; // the rows written to the table when it was read (a file: its bytes' hash)
    QByteArray bytes; // a file's own, to put it back as it was
};
using Fotografia = std::map<QString, Tabela>;

// The rows every attachment wrote so far, by table (the server's own counters): a table whose
// count did not move since the last reading need not be read again.
std::map<QString, qint64> Escritas(fb::Transaction& transacao)
{
    std::map<QString, qint64> escritas;
    fb::Statement consulta(transacao,
        QStringLiteral("SELECT TRIM(t.MON$TABLE_NAME), SUM(r.MON$RECORD_INSERTS + r.MON$RECORD_UPDATES "
                       "+ r.MON$RECORD_DELETES) FROM MON$TABLE_STATS t "
                       "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                       "WHERE t.MON$STAT_GROUP = 1 GROUP BY 1"));
    consulta.FetchEach(transacao,
        [&](ClientDataSet::Row&& linha) { escritas[linha.at(0).toString()] = linha.at(1).toLongLong(); });
    return escritas;
}

void LerTabela(fb::Transaction& transacao, const QString& nome, Tabela& tabela)
{
    fb::Statement consulta(transacao, QStringLiteral("SELECT * FROM \"%1\"").arg(nome));
    tabela = Tabela();
    for (const FieldDef& campo : consulta.OutputFields())
        tabela.colunas << campo.name;
    consulta.FetchEach(transacao,
        [&](ClientDataSet::Row&& linha) { tabela.linhas << QVariantList(linha.begin(), linha.end()); });
}

// The folder of the program's files (its executable's, the demo's data): what a window saves to a
// file is read back from there.
QString g_pastaDosArquivos;

// A file the program keeps, as rows: a data packet's rows with their fields, any other file's
// lines (Windows-1252 when they are not UTF-8).
void LerArquivo(const QString& caminho, Tabela& tabela)
{
    try {
        ClientDataSet pacote;
        pacote.LoadFromFile(caminho);
        for (const FieldDef& campo : pacote.FieldDefs())
            tabela.colunas << campo.name;
        for (int i = 0; i < pacote.RecordCount(); ++i) {
            const ClientDataSet::Row& linha = pacote.VisibleRow(i);
            tabela.linhas << QVariantList(linha.begin(), linha.end());
        }
        return;
    } catch (const std::exception&) {
        tabela = Tabela();
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = arquivo.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = QStringDecoder("windows-1252").decode(bytes);
    tabela.colunas << QStringLiteral("linha");
    for (const QString& linha : texto.split(QRegularExpression(QStringLiteral("\r?\n"))))
        tabela.linhas << QVariantList { linha };
}

// The table or file nome taken from the last reading (anterior) when what marks its writes did not
// move since.
bool Reaproveitada(Fotografia& foto, const Fotografia* anterior, const QString& nome, qint64 escritas)
{
    if (!anterior)
        return false;
    const auto lida = anterior->find(nome);
    if (lida == anterior->end() || lida->second.escritas != escritas)
        return false;
    foto[nome] = lida->second;
    return true;
}

// The program's files but its databases, each read again only when its bytes changed.
void FotografarArquivos(Fotografia& foto, const Fotografia* anterior)
{
    if (g_pastaDosArquivos.isEmpty())
        return;
    QDirIterator arquivos(g_pastaDosArquivos, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QFileInfo info(arquivos.next());
        const QString sufixo = info.suffix().toLower();
        if (sufixo == u"fdb" || sufixo == u"gdb" || sufixo == u"pdf" || sufixo == u"zip"
            || info.size() > 4 << 20)
            continue;
        QFile arquivo(info.filePath());
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = arquivo.readAll();
        const qint64 assinatura = qint64(qHash(bytes));
        const QString nome
            = QStringLiteral("arquivo ") + QDir(g_pastaDosArquivos).relativeFilePath(info.filePath());
        if (Reaproveitada(foto, anterior, nome, assinatura))
            continue;
        Tabela& tabela = foto[nome];
        LerArquivo(info.filePath(), tabela);
        tabela.escritas = assinatura;
        tabela.bytes = bytes;
    }
}

// Every table of the database and every file of the program as they are now: read whole the
// first time, then only the tables some attachment wrote to since (anterior) and the files whose
// bytes changed.
Fotografia Fotografar(const Fotografia* anterior = nullptr)
{
    Fotografia foto;
    FotografarArquivos(foto, anterior);
    DM->Conexao.Run([&](fb::Transaction& transacao) {
        const std::map<QString, qint64> escritas = Escritas(transacao);
        QStringList tabelas;
        fb::Statement lista(transacao,
            QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
        lista.FetchEach(transacao, [&](ClientDataSet::Row&& linha) { tabelas << linha.at(0).toString(); });
        for (const QString& nome : tabelas) {
            const auto escrita = escritas.find(nome);
            const qint64 contagem = escrita == escritas.end() ? 0 : escrita->second;
            if (Reaproveitada(foto, anterior, nome, contagem))
                continue;
            Tabela& tabela = foto[nome];
            LerTabela(transacao, nome, tabela);
            tabela.escritas = contagem;
        }
    });
    return foto;
}

QString TextoDaCelula(const QVariant& valor)
{
    if (valor.isNull())
        return QStringLiteral("<NULL>");
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (valor.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(valor.toByteArray());
    return valor.toString();
}

QString Serializada(const QVariantList& linha)
{
    QStringList celulas;
    for (const QVariant& valor : linha)
        celulas << TextoDaCelula(valor);
    return celulas.join(QChar(0x1f));
}

// The rows read now that were not among the rows read before (none: every row), compared whole.
QList<QVariantList> LinhasQueNaoEstavam(const QList<QVariantList>* antes, const QList<QVariantList>& agora)
{
    QSet<QString> velhas;
    if (antes)
        for (const QVariantList& linha : *antes)
            velhas.insert(Serializada(linha));
    QList<QVariantList> novas;
    for (const QVariantList& linha : agora)
        if (!velhas.contains(Serializada(linha)))
            novas << linha;
    return novas;
}

// A cell the save changed: its table, its column and its text before and after (a row added or
// removed whole has an empty column and its row's texts).
struct Mudanca
{
    QString tabela;
    QString coluna;
    QString antes;
    QString depois;
    QString Descrita() const
    {
        return tabela + u'.' + coluna + QStringLiteral(": \"") + antes + QStringLiteral("\" -> \"") + depois
            + u'"';
    }
};

// A row a file gained whole: a window that kept nothing for its key yet (the signatures of an
// entity) writes what it showed on its first save, which typing the shown values back cannot undo.
bool LinhaNovaDeArquivo(const Mudanca& mudanca)
{
    return mudanca.tabela.startsWith(QStringLiteral("arquivo ")) && mudanca.coluna.isEmpty()
        && mudanca.antes.isEmpty();
}

// Whether the table or file nome read as tabela is as antes read it: nothing written to it since
// (the server's counter, a file's hash, did not move), so its rows need no comparing.
bool MesmaLeitura(const Fotografia& antes, const QString& nome, const Tabela& tabela)
{
    const auto anterior = antes.find(nome);
    return anterior != antes.end() && anterior->second.escritas == tabela.escritas
        && anterior->second.linhas.size() == tabela.linhas.size();
}

QList<Mudanca> Mudancas(const Fotografia& antes, const Fotografia& depois)
{
    QList<Mudanca> mudancas;
    for (const auto& [nome, tabela] : depois) {
        const auto anterior = antes.find(nome);
        if (MesmaLeitura(antes, nome, tabela))
            continue;
        QStringList velhas;
        QStringList novas;
        if (anterior != antes.end())
            for (const QVariantList& linha : anterior->second.linhas)
                velhas << Serializada(linha);
        for (const QVariantList& linha : tabela.linhas)
            novas << Serializada(linha);
        std::sort(velhas.begin(), velhas.end());
        std::sort(novas.begin(), novas.end());
        QStringList saiu;
        QStringList entrou;
        std::set_difference(
            velhas.begin(), velhas.end(), novas.begin(), novas.end(), std::back_inserter(saiu));
        std::set_difference(
            novas.begin(), novas.end(), velhas.begin(), velhas.end(), std::back_inserter(entrou));
        if (saiu.size() == entrou.size()) {
            // Rows changed in place: the cells that differ, row by row in the order they sort.
            for (qsizetype i = 0; i < saiu.size(); ++i) {
                const QStringList a = saiu.at(i).split(QChar(0x1f));
                const QStringList d = entrou.at(i).split(QChar(0x1f));
                for (qsizetype c = 0; c < std::min(a.size(), d.size()); ++c)
                    if (a.at(c) != d.at(c))
                        mudancas << Mudanca { nome, tabela.colunas.value(c), a.at(c), d.at(c) };
            }
            continue;
        }
        for (const QString& linha : saiu)
            mudancas << Mudanca { nome, QString(), linha, QString() };
        for (const QString& linha : entrou)
            mudancas << Mudanca { nome, QString(), QString(), linha };
    }
    return mudancas;
}

// The columns of the table's primary key (none when it has none).
QStringList ChavePrimaria(fb::Transaction& transacao, const QString& tabela)
{
    QStringList chave;
    ClientDataSet linhas;
    fb::FetchSql(transacao,
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C JOIN "
                       "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE "
                       "C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
        linhas, { tabela });
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        chave << linhas.Fields(0).Value().toString();
    return chave;
}

// The rows of the database's tables that a save changed in place (read in depois, not in antes),
// put back as antes read them by their primary key: the cells that differ only. Tables without a
// key are left (the caller sees what did not come back).
void RestaurarLinhas(const Fotografia& antes, const Fotografia& depois)
{
    DM->Conexao.Run([&](fb::Transaction& transacao) {
        for (const auto& [nome, tabela] : depois) {
            const auto anterior = antes.find(nome);
            if (nome.startsWith(QStringLiteral("arquivo ")) || anterior == antes.end()
                || anterior->second.colunas != tabela.colunas)
                continue;
            const QList<QVariantList> mudadas = LinhasQueNaoEstavam(&anterior->second.linhas, tabela.linhas);
            if (mudadas.isEmpty())
                continue;
            QList<qsizetype> chave;
            for (const QString& coluna : ChavePrimaria(transacao, nome))
                chave << tabela.colunas.indexOf(coluna);
            if (chave.isEmpty() || chave.contains(-1))
                continue;
            for (const QVariantList& linha : std::as_const(mudadas))
                for (const QVariantList& velha : anterior->second.linhas) {
                    if (!std::all_of(chave.begin(), chave.end(), [&](qsizetype i) {
                            return TextoDaCelula(velha.value(i)) == TextoDaCelula(linha.value(i));
                        }))
                        continue;
                    QStringList atribuicoes;
                    QVariantList valores;
                    for (qsizetype c = 0; c < tabela.colunas.size(); ++c)
                        if (TextoDaCelula(velha.value(c)) != TextoDaCelula(linha.value(c))) {
                            atribuicoes << QStringLiteral("\"%1\" = ?").arg(tabela.colunas.at(c));
                            valores << velha.value(c);
                        }
                    QStringList condicoes;
                    for (qsizetype i : chave) {
                        condicoes << QStringLiteral("\"%1\" = ?").arg(tabela.colunas.at(i));
                        valores << velha.value(i);
                    }
                    if (!atribuicoes.isEmpty())
                        fb::ExecuteSql(transacao,
                            QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3")
                                .arg(nome, atribuicoes.join(QStringLiteral(", ")),
                                    condicoes.join(QStringLiteral(" AND "))),
                            valores);
                    break;
                }
        }
    });
}

// ---- the window's own bar

QString Legenda(const QAbstractButton& botao)
{
    return botao.text().remove(u'&').trimmed().toLower();
}

QPushButton* Botao(QWidget& janela, const QStringList& inicios)
{
    for (QPushButton* botao : janela.findChildren<QPushButton*>())
        if (botao->isVisible() && botao->isEnabled())
            for (const QString& inicio : inicios)
                if (Legenda(*botao).startsWith(inicio))
                    return botao;
    return nullptr;
}

QPushButton* BotaoDeAlterar(QWidget& janela)
{
    return Botao(janela, { QStringLiteral("alterar") });
}

QPushButton* BotaoDeGravar(QWidget& janela)
{
    return Botao(janela,
        { QStringLiteral("confirmar"), QStringLiteral("gravar"), QStringLiteral("salvar"),
            QStringLiteral("ok") });
}

// The line a user types into: a line edit's own, an editable combo's; none inside a grid (its
// cells are typed through their own editors).
QList<QPointer<QLineEdit>> Campos(QWidget& janela)
{
    QList<QPointer<QLineEdit>> campos;
    for (QLineEdit* linha : janela.findChildren<QLineEdit*>()) {
        bool dentroDeGrade = false;
        for (QWidget* acima = linha->parentWidget(); acima; acima = acima->parentWidget())
            if (qobject_cast<QAbstractItemView*>(acima))
                dentroDeGrade = true;
        if (!dentroDeGrade && !linha->isReadOnly() && linha->isVisible() && linha->isEnabled())
            campos << linha;
    }
    return campos;
}

// The widget a field's declaration is on: the combo of a combo's line.
QWidget* Declarado(QLineEdit* linha)
{
    if (auto* combo = qobject_cast<QComboBox*>(linha->parentWidget()))
        return combo;
    return linha;
}

// What a stored cell must read for the text typed: the field's text as the declaration stores it
// (trimmed, in its case); a date as the day it reads, digits of a code without its separators.
bool GuardadoComoDigitado(const DeclaracaoCampo& declaracao, const QString& esperado, const QString& celula)
{
    const QString guardado
        = celula.endsWith(u' ') ? QString(celula).remove(QRegularExpression(" +$")) : celula;
    if (guardado == esperado)
        return true;
    if (declaracao.tipo == TipoDeCampo::Data) {
        const QDate dia = TCampoData::LerData(esperado);
        return dia.isValid() && guardado == dia.toString(QStringLiteral("dd/MM/yyyy"));
    }
    bool numeroGuardado = false;
    bool numeroDigitado = false;
    const double a = guardado.toDouble(&numeroGuardado);
    const double b = QString(esperado).remove(u'.').replace(u',', u'.').toDouble(&numeroDigitado);
    if (numeroGuardado && numeroDigitado && a == b && declaracao.tipo != TipoDeCampo::Texto)
        return true;
    if (declaracao.tipo == TipoDeCampo::Codigo || declaracao.tipo == TipoDeCampo::CnpjCpf) {
        static const QRegularExpression separadores(QStringLiteral("[./ -]"));
        return QString(guardado).remove(separadores) == QString(esperado).remove(separadores);
    }
    return false;
}

// Whether a refusal names the field by its caption: quoted ("CNPJ"), or as the words it begins
// with ("CNPJ da Entidade Inválido!").
bool NomeiaORotulo(const QString& mensagem, const QString& rotulo)
{
    return mensagem.contains(u'"' + rotulo + u'"')
        || QRegularExpression(
            QStringLiteral("(^|\\W)") + QRegularExpression::escape(rotulo) + QStringLiteral("(\\W|$)"))
               .match(mensagem)
               .hasMatch();
}

// The hostile texts for a field of this declaration, and whether each must be refused whatever
// the field (a control character, one outside the code page, one more than the declared width).
struct Hostil
{
    QString texto;
    bool recusar;
};

QList<Hostil> Hostis(const DeclaracaoCampo& declaracao)
{
    const int largura = declaracao.largura > 0 ? declaracao.largura : 300;
    return {
        { QStringLiteral("straße µ"), false },
        { QStringLiteral("A\u0141B"), true },
        { QString(largura + 1, u'9'), declaracao.largura > 0 },
        { QStringLiteral("12a"), false },
        { QStringLiteral("31/04/2017"), declaracao.tipo == TipoDeCampo::Data },
        { QStringLiteral("15/04/30"), false },
        { QStringLiteral("AB\tCD"), true },
        { QStringLiteral("   123"), false },
    };
}

struct Relato
{
    QStringList falhas;
    QStringList lidos; // "window.field -> table.column" read back after a stored value
    QStringList recusados; // "window.field" that refused a value naming its caption
    QString semGravar; // why the window was not saved in
    QString semLinhaNova; // why no new row was typed into (no button adds one, or it was refused)
    QStringList filtros; // fields bound to no column that stored nothing (a search, a filter)
    QStringList abertas; // the look-ups a field's exit or the save opened (closed untouched)
    QString carga; // the filter choice that showed the rows (the window opened with none)
    QStringList outrasListas; // further filter choices that showed another kind of list, swept too
};

// Whether pressing the button would leave the window, save or change its rows (its own bar,
// swept above; "Padrão" puts the default rows back) rather than open another window.
bool BotaoDaPropriaBarra(const QAbstractButton& botao)
{
    const QString texto = Legenda(botao);
    for (const char* inicio : { "fechar", "cancela", "sair", "voltar", "alterar", "confirmar", "gravar",
             "salvar", "ok", "exclu", "apagar", "inclu", "novo", "padr" })
        if (texto.startsWith(QLatin1String(inicio)))
            return true;
    return false;
}

// A value picked in a look-up that changed its field or cell (a code a window takes only from
// its look-up): the window saved as a user saves it (a window without a save writes the pick at
// once), and the database read by SQL against base (as it was before the picks): some cell now
// holds a value of the row picked (digits compared without separators), or the save refused it
// with a message. The rows changed are put back by SQL afterwards.
void GravarEscolha(QWidget& janela, ScriptedDialogs& dialogos, const QString& nome,
    const QStringList& escolhida, Fotografia& base, Relato& relato)
{
    const qsizetype desde = dialogos.records.size();
    QPushButton* gravar = BotaoDeGravar(janela);
    if (gravar) {
        dialogos.questionAnswers = { true, true, true };
        dialogos.choiceAnswers = { 0, 0, 0 };
        QTest::mouseClick(gravar, Qt::LeftButton);
        QCoreApplication::processEvents();
        dialogos.questionAnswers.clear();
        dialogos.choiceAnswers = { 1, 1, 1 };
    }
    QStringList mensagens;
    for (qsizetype i = desde; i < dialogos.records.size(); ++i)
        mensagens << dialogos.records.at(i).text;
    const Fotografia depois = Fotografar(&base);
    const QList<Mudanca> mudancas = Mudancas(base, depois);
    if (!gravar && mudancas.isEmpty()) {
        relato.semGravar = nome + QStringLiteral(": escolhido, sem botão de gravar");
        return;
    }
    const auto daEscolha
        = [&](const QString& celula) { return test::PesquisasDosCampos::DaEscolha(celula, escolhida); };
    QStringList descritas;
    for (const Mudanca& mudanca : mudancas)
        descritas << mudanca.Descrita();
    const auto lida = std::find_if(mudancas.begin(), mudancas.end(),
        [&](const Mudanca& m) { return !m.coluna.isEmpty() && daEscolha(m.depois); });
    if (lida != mudancas.end())
        relato.lidos << nome + QStringLiteral(" -> ") + lida->tabela + u'.' + lida->coluna;
    else if (mudancas.isEmpty() && !mensagens.isEmpty())
        relato.recusados << nome + QStringLiteral(": ") + mensagens.join(u'|');
    else
        relato.falhas << nome + QStringLiteral(": a escolha (") + escolhida.join(u' ').left(80)
                + QStringLiteral(") não foi gravada: ") + descritas.join(u'|') + u' ' + mensagens.join(u'|');
    if (mudancas.isEmpty())
        return;
    RestaurarLinhas(base, depois);
    const Fotografia restaurada = Fotografar(&depois);
    QStringList restantes;
    for (const Mudanca& mudanca : Mudancas(base, restaurada))
        restantes << mudanca.Descrita();
    if (!restantes.isEmpty())
        relato.falhas << nome + QStringLiteral(": a tabela não voltou: ") + restantes.join(u'|');
    base = restaurada;
}

class Varredura
{
public:
    Varredura(QWidget& janela, ScriptedDialogs& dialogos, Relato& relato)
        : m_janela(&janela)
        , m_dialogos(dialogos)
        , m_relato(relato)
    {
        // A window the save or a button opens is no field's refusal: noted and closed (Não).
        m_outras.setInterval(20);
        QObject::connect(&m_outras, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != m_janela && modal->isVisible()) {
                if (!m_relato.abertas.contains(Classe(*modal)))
                    m_relato.abertas << Classe(*modal);
                m_dialogos.choiceAnswers = { 1, 1, 1 };
                modal->close();
            }
        });
        m_outras.start();
    }

    // The rows the window shows, then a row added as a user adds one; then the lists of other
    // columns further filter choices show (another table behind the same grid), their rows as well.
    void Executar()
    {
        VarrerLinhasMostradas();
        if (m_janela && m_janela->isVisible())
            VarrerLinhaNova();
        for (int outra = 0; outra < kOutrasListas && m_carga && m_janela && m_janela->isVisible(); ++outra) {
            const std::optional<QString> escolha = m_carga->Outra(&m_relato.abertas);
            if (!escolha)
                break;
            m_relato.outrasListas << *escolha;
            VarrerLinhasMostradas(true);
        }
    }

private:
    static constexpr int kOutrasListas = 3; // the other kinds of list swept at most

    // outra: a further kind of list (the filters already set), its shown rows only.
    void VarrerLinhasMostradas(bool outra = false)
    {
        if (!outra)
            EscolherNasListas();
        QPushButton* alterar = BotaoDeAlterar(*m_janela);
        if (alterar)
            Pressionar(*alterar);
        if (outra && !Editando()) {
            m_relato.outrasListas.last() += QStringLiteral(" (não abriu a gravação)");
            return;
        }
        if (!Editando()) {
            m_relato.semGravar = alterar
                ? QStringLiteral("\"Alterar\" não abriu a gravação: ") + m_dialogos.Texts().join(u'|')
                : QStringLiteral("sem botão de gravar");
            return;
        }
        m_comAlterar = alterar != nullptr;
        const QList<QPointer<QLineEdit>> campos = Campos(*m_janela);
        Fotografia base = Fotografar();
        for (const QPointer<QLineEdit>& linha : campos) {
            if (!m_janela || !m_janela->isVisible())
                return;
            if (linha && CampoDeclarado(Declarado(linha)))
                VarrerCampo(*linha, base);
        }
        if (!campos.isEmpty())
            m_digitados = true;
        // A grid that posts: each column a user types into, in its first row that takes typing.
        for (QAbstractItemView* grade : m_janela->findChildren<QAbstractItemView*>()) {
            if (!m_janela || !m_janela->isVisible())
                return;
            if (!grade->isVisible() || !grade->model()
                || grade->editTriggers() == QAbstractItemView::NoEditTriggers)
                continue;
            const int linhas = std::min(grade->model()->rowCount(), 20);
            for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
                for (int linha = 0; linha < linhas; ++linha)
                    if (grade->model()->index(linha, coluna).flags() & Qt::ItemIsEditable) {
                        if (Editor(*grade, linha, coluna)) {
                            m_digitados = true;
                            VarrerCelula(*grade, linha, coluna, base);
                        } else if (Lista(*grade, linha, coluna)) {
                            m_digitados = true;
                            VarrerEscolhas(*grade, linha, coluna, base);
                        }
                        break;
                    }
        }
        if (outra)
            return;
        if (!m_digitados && m_janela && m_janela->isVisible())
            VarrerEscolhasPorBotoes();
        if (!m_digitados)
            m_relato.semGravar = m_relato.carga.isEmpty()
                ? QStringLiteral("nenhum campo nem célula para digitar ao abrir")
                : QStringLiteral("nenhum campo nem célula para digitar: ") + m_relato.carga;
    }

    // A window whose fields take no typing in edit mode (read-only, filled from a look-up a button
    // beside them opens): each such button pressed, a row picked, the window saved and read back
    // by SQL (GravarEscolha), then put back. Keys and double-clicks are swept later for every
    // window (VarrerAbertasPorBotoes).
    void VarrerEscolhasPorBotoes()
    {
        if (!Editando())
            return;
        m_outras.stop(); // the look-up is the pick's, not a window to close
        Fotografia base = Fotografar();
        test::PesquisasDosCampos pesquisas(*m_janela, m_dialogos, nullptr);
        pesquisas.soBotoes = true;
        pesquisas.botaoAbre = [](const QAbstractButton& botao) {
            return !BotaoDaPropriaBarra(botao) && !test::CarregarLinhas::Busca(botao);
        };
        pesquisas.jaVarrida = [](const QString&) { return true; };
        pesquisas.aoMudar = [&](const QString& nome, const QStringList& escolhida) {
            m_digitados = true;
            GravarEscolha(*m_janela, m_dialogos, nome, escolhida, base, m_relato);
            // The save left edit mode: back in it for the next button.
            if (m_janela && !Editando() && m_comAlterar)
                if (QPushButton* alterar = BotaoDeAlterar(*m_janela))
                    Pressionar(*alterar);
        };
        pesquisas.Executar();
        m_relato.falhas << pesquisas.falhas;
        m_dialogos.choiceAnswers.clear();
        m_outras.start();
    }

    // A window that shows its rows once an entity, a month, a kind or a search is chosen: its
    // filters driven until a grid shows rows (the first choice that shows them stays).
    void EscolherNasListas()
    {
        m_carga.emplace(*m_janela, m_dialogos, DM->ExercicioAtual.toInt());
        const test::LinhasCarregadas carga = m_carga->Executar();
        if (carga.precisou)
            m_relato.carga = carga.Relato();
        for (const QString& aberta : carga.abertas)
            if (!m_relato.abertas.contains(aberta))
                m_relato.abertas << aberta;
    }

    bool Editando() const
    {
        QPushButton* gravar = BotaoDeGravar(*m_janela);
        return gravar != nullptr;
    }

    // Clicked as a user clicks it: the button takes the focus, so an open cell editor or field is
    // left first.
    void Pressionar(QPushButton& botao)
    {
        m_dialogos.questionAnswers = { true, true, true };
        m_dialogos.choiceAnswers = { 0, 0, 0 };
        QTest::mouseClick(&botao, Qt::LeftButton);
        QCoreApplication::processEvents();
        m_dialogos.questionAnswers.clear();
        m_dialogos.choiceAnswers.clear();
    }

    // Back in edit mode on the same row ("Alterar" again after a save left it).
    bool Editar(QLineEdit& linha)
    {
        if (!Editando() && m_comAlterar)
            if (QPushButton* alterar = BotaoDeAlterar(*m_janela))
                Pressionar(*alterar);
        return Editando() && linha.isVisible() && linha.isEnabled() && !linha.isReadOnly();
    }

    // The window's save pressed as a user presses it: the messages it showed.
    QStringList Salvar()
    {
        const qsizetype desde = m_dialogos.records.size();
        if (QPushButton* gravar = BotaoDeGravar(*m_janela))
            Pressionar(*gravar);
        QStringList mensagens;
        for (qsizetype i = desde; i < m_dialogos.records.size(); ++i)
            mensagens << m_dialogos.records.at(i).text;
        return mensagens;
    }

    // Types texto as a paste does (the field's case applied as typing applies it) and saves;
    // the messages the save showed. esperado: the field's text as its declaration stores it,
    // taken before the save (which may show another row).
    QStringList Gravar(QLineEdit& linha, const QString& texto, QString* esperado = nullptr)
    {
        linha.setFocus();
        linha.selectAll();
        linha.insert(texto);
        if (esperado)
            *esperado = TextoDoCampo(Declarado(&linha));
        return Salvar();
    }

    void VarrerCampo(QLineEdit& linha, Fotografia& base)
    {
        QWidget* campo = Declarado(&linha);
        const DeclaracaoCampo declaracao = DeclaracaoDe(campo);
        const QString rotulo = RotuloDoCampo(campo);
        const QString nome = Classe(*m_janela) + u'.' + campo->objectName() + QStringLiteral(" (\"") + rotulo
            + QStringLiteral("\")");
        const QString original = linha.text();
        const Fotografia inicial = base;
        QPointer<QLineEdit> viva(&linha);
        for (const Hostil& hostil : Hostis(declaracao)) {
            if (!viva || !m_janela || !Editar(linha))
                break;
            const QString onde = nome + QStringLiteral(" <- \"") + hostil.texto.left(40) + u'"';
            QString esperado;
            const QStringList mensagens = Gravar(linha, hostil.texto, &esperado);
            Fotografia depois = Fotografar(&base);
            Conferir(onde, declaracao, rotulo, hostil.recusar, esperado, original, mensagens,
                Mudancas(base, depois), campo->property(kDataFieldProperty).toString());
            base = std::move(depois);
        }
        // The field back as it was read, and the database with it.
        if (!viva || !m_janela)
            return;
        if (Editar(linha)) {
            const QStringList mensagens = Gravar(linha, original);
            base = Fotografar(&base);
            QStringList restantes;
            for (const Mudanca& mudanca : Mudancas(inicial, base))
                if (!LinhaNovaDeArquivo(mudanca))
                    restantes << mudanca.Descrita();
            if (!restantes.isEmpty())
                m_relato.falhas << nome + QStringLiteral(": o valor lido não voltou: ") + restantes.join(u'|')
                        + QStringLiteral(" ") + mensagens.join(u'|');
        }
    }

    // The cell's editor opened, when it is a line the user types into.
    QLineEdit* Editor(QAbstractItemView& grade, int linha, int coluna)
    {
        const QModelIndex celula = grade.model()->index(linha, coluna);
        grade.setFocus();
        grade.setCurrentIndex(celula);
        grade.edit(celula);
        QWidget* editor = grade.indexWidget(celula);
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->isEditable())
            return combo->lineEdit();
        return qobject_cast<QLineEdit*>(editor);
    }

    // The cell's editor opened, when it is a list the user picks from (no typing).
    QComboBox* Lista(QAbstractItemView& grade, int linha, int coluna)
    {
        const QModelIndex celula = grade.model()->index(linha, coluna);
        grade.setFocus();
        grade.setCurrentIndex(celula);
        grade.edit(celula);
        auto* lista = qobject_cast<QComboBox*>(grade.indexWidget(celula));
        if (lista)
            lista->hidePopup();
        return lista && !lista->isEditable() && lista->count() > 0 ? lista : nullptr;
    }

    // A cell picked from a list: no text can be typed, so its first, middle and last items (each
    // unlike what the cell holds) are picked as a user picks one, left open (the save posts it)
    // and saved; each is stored as the item reads, or refused naming the column. The cell's
    // value put back at the end through the grid's list.
    void VarrerEscolhas(QAbstractItemView& grade, int linha, int coluna, Fotografia& base)
    {
        const QModelIndex celula = grade.model()->index(linha, coluna);
        const QVariant original = celula.data(Qt::EditRole);
        const Fotografia inicial = base;
        QPointer<QAbstractItemView> viva(&grade);
        QComboBox* primeira = Lista(grade, linha, coluna);
        if (!primeira)
            return;
        QList<int> itens;
        for (int item : { 0, primeira->count() / 2, primeira->count() - 1 })
            if (!itens.contains(item) && primeira->itemText(item) != original.toString().trimmed())
                itens << item;
        const QString rotulo
            = grade.model()->headerData(coluna, Qt::Horizontal).toString().remove(u'&').trimmed();
        const QString nome = Classe(*m_janela) + u'.' + grade.objectName()
            + QStringLiteral("[%1] (\"").arg(coluna) + rotulo + QStringLiteral("\", lista)");
        for (int item : std::as_const(itens)) {
            QComboBox* lista = viva && m_janela ? Lista(grade, linha, coluna) : nullptr;
            if (!lista || item >= lista->count())
                break;
            const QString escolhido = lista->itemText(item);
            const QString onde = nome + QStringLiteral(" <- \"") + escolhido.left(40) + u'"';
            lista->setCurrentIndex(item);
            emit lista->activated(item);
            const QStringList mensagens = Salvar();
            Fotografia depois = Fotografar(&base);
            Conferir(onde, CampoTexto(rotulo, 0), rotulo, false, escolhido, original.toString(), mensagens,
                Mudancas(base, depois), QString(), true);
            base = std::move(depois);
            if (viva && grade.indexWidget(celula))
                grade.closePersistentEditor(celula);
        }
        if (!viva || itens.isEmpty() || !m_janela)
            return;
        if (grade.indexWidget(celula))
            grade.closePersistentEditor(celula);
        grade.model()->setData(celula, original, Qt::EditRole);
        const QStringList mensagens = Salvar();
        base = Fotografar(&base);
        // A window that saves its list whole writes a row for each line, a blank one too, where
        // the list read none: those rows are no value of the cell, and are deleted again. A row
        // changed in place must read as it did.
        Fotografia antes;
        Fotografia depois;
        for (const Mudanca& mudanca : Mudancas(inicial, base))
            if (mudanca.coluna.isEmpty() && mudanca.antes.isEmpty() && !LinhaNovaDeArquivo(mudanca)
                && !depois.count(mudanca.tabela)) {
                depois[mudanca.tabela] = base.at(mudanca.tabela);
                if (const auto lida = inicial.find(mudanca.tabela); lida != inicial.end())
                    antes[mudanca.tabela] = lida->second;
            }
        if (!depois.empty()) {
            ApagarLinhasNovas(antes, depois);
            base = Fotografar(&base);
        }
        QStringList restantes;
        for (const Mudanca& mudanca : Mudancas(inicial, base))
            restantes << mudanca.Descrita();
        if (!restantes.isEmpty())
            m_relato.falhas << nome + QStringLiteral(": o valor lido não voltou: ") + restantes.join(u'|')
                    + QStringLiteral(" ") + mensagens.join(u'|');
    }

    // Each hostile text typed into the cell's editor and left open (the save posts it), then the
    // window's save; the database read as for a field. The cell's text read back at the end.
    void VarrerCelula(QAbstractItemView& grade, int linha, int coluna, Fotografia& base)
    {
        const QModelIndex celula = grade.model()->index(linha, coluna);
        const QString original = celula.data(Qt::EditRole).toString();
        const Fotografia inicial = base;
        QPointer<QAbstractItemView> viva(&grade);
        QString nome;
        QLineEdit* primeiro = Editor(grade, linha, coluna);
        if (!primeiro)
            return;
        for (const Hostil& hostil : Hostis(DeclaracaoDe(Declarado(primeiro)))) {
            QLineEdit* editor = viva ? Editor(grade, linha, coluna) : nullptr;
            if (!editor)
                break;
            QWidget* campo = Declarado(editor);
            if (!CampoDeclarado(campo)) {
                m_relato.falhas << Classe(*m_janela)
                        + QStringLiteral(": a célula da coluna %1 não é declarada").arg(coluna);
                return;
            }
            const DeclaracaoCampo declaracao = DeclaracaoDe(campo);
            const QString rotulo = RotuloDoCampo(campo);
            nome = Classe(*m_janela) + u'.' + grade.objectName() + QStringLiteral("[%1] (\"").arg(coluna)
                + rotulo + QStringLiteral("\")");
            const QString onde = nome + QStringLiteral(" <- \"") + hostil.texto.left(40) + u'"';
            editor->setFocus();
            editor->selectAll();
            editor->insert(hostil.texto);
            const QString esperado = TextoDoCampo(campo);
            const qsizetype desde = m_dialogos.records.size();
            if (QPushButton* gravar = BotaoDeGravar(*m_janela))
                Pressionar(*gravar);
            QStringList mensagens;
            for (qsizetype i = desde; i < m_dialogos.records.size(); ++i)
                mensagens << m_dialogos.records.at(i).text;
            Fotografia depois = Fotografar(&base);
            Conferir(onde, declaracao, rotulo, hostil.recusar, esperado, original, mensagens,
                Mudancas(base, depois), QString(), true);
            base = std::move(depois);
            // A refused text is left in the cell for correction: the cell read again as it was.
            if (viva && grade.indexWidget(celula))
                grade.closePersistentEditor(celula);
        }
        if (!viva || nome.isEmpty())
            return;
        if (QLineEdit* editor = Editor(grade, linha, coluna)) {
            editor->selectAll();
            editor->insert(original);
            if (QPushButton* gravar = BotaoDeGravar(*m_janela))
                Pressionar(*gravar);
            base = Fotografar(&base);
            QStringList restantes;
            for (const Mudanca& mudanca : Mudancas(inicial, base))
                restantes << mudanca.Descrita();
            if (!restantes.isEmpty())
                m_relato.falhas << nome + QStringLiteral(": o valor lido não voltou: ")
                        + restantes.join(u'|');
        }
    }

    // One save of a hostile text judged by what the database holds after it.
    // coluna: the column the field is bound to (its dataField), empty for a field the window
    // saves by its own code or a filter.
    // Whether a message names the field's label (a refusal); a refusal that stored anyway fails.
    bool Recusado(const QString& onde, const QString& rotulo, const QStringList& mensagens, bool gravou,
        const QStringList& descritas)
    {
        if (std::none_of(mensagens.begin(), mensagens.end(),
                [&](const QString& m) { return NomeiaORotulo(m, rotulo); }))
            return false;
        const QString nome = onde.section(QStringLiteral(" <- "), 0, 0);
        if (!m_relato.recusados.contains(nome))
            m_relato.recusados << nome;
        if (gravou)
            m_relato.falhas << onde + QStringLiteral(": recusado e gravado: ") + descritas.join(u'|');
        return true;
    }

    void Conferir(const QString& onde, const DeclaracaoCampo& declaracao, const QString& rotulo, bool recusar,
        const QString& esperado, const QString& original, const QStringList& mensagens,
        const QList<Mudanca>& mudancas, const QString& coluna = QString(), bool celula = false)
    {
        const QString nome = onde.section(QStringLiteral(" <- "), 0, 0);
        QStringList descritas;
        for (const Mudanca& mudanca : mudancas)
            descritas << mudanca.Descrita();
        if (Recusado(onde, rotulo, mensagens, !mudancas.isEmpty(), descritas))
            return;
        if (mudancas.isEmpty()) {
            // A field bound to no column that stores nothing is a filter of the window.
            if (coluna.isEmpty() && !celula) {
                if (!m_relato.filtros.contains(nome))
                    m_relato.filtros << nome;
            } else if (esperado != original.trimmed())
                m_relato.falhas << onde + QStringLiteral(": nada gravado, sem recusa que nomeie \"") + rotulo
                        + QStringLiteral("\": ") + mensagens.join(u'|');
        } else if (recusar) {
            m_relato.falhas << onde + QStringLiteral(": gravado: ") + descritas.join(u'|');
        } else {
            // A row added whole holds the text in one of its cells.
            const auto naLinhaNova = [&](const Mudanca& m) {
                const QStringList celulas = m.depois.split(QChar(0x1f));
                return coluna.isEmpty() && m.coluna.isEmpty() && m.antes.isEmpty()
                    && std::any_of(celulas.begin(), celulas.end(),
                        [&](const QString& c) { return GuardadoComoDigitado(declaracao, esperado, c); });
            };
            const auto lida = std::find_if(mudancas.begin(), mudancas.end(), [&](const Mudanca& m) {
                return (!m.coluna.isEmpty()
                           && (coluna.isEmpty() || m.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
                           && GuardadoComoDigitado(declaracao, esperado, m.depois))
                    || naLinhaNova(m);
            });
            const QString onde_lida = lida == mudancas.end() ? QString()
                                                             : lida->tabela + u'.'
                    + (lida->coluna.isEmpty() ? QStringLiteral("<linha nova>") : lida->coluna);
            if (lida == mudancas.end())
                m_relato.falhas << onde + QStringLiteral(": gravado como ") + descritas.join(u'|')
                        + QStringLiteral(" (esperado \"") + esperado + QStringLiteral("\" em ")
                        + (coluna.isEmpty() ? QStringLiteral("alguma coluna") : coluna) + u')';
            else if (!m_relato.lidos.contains(nome + QStringLiteral(" -> ") + onde_lida))
                m_relato.lidos << nome + QStringLiteral(" -> ") + onde_lida;
        }
    }

    // ---- a row added ("Incluir", "Inserir", "Novo")

    QPushButton* BotaoDeIncluir()
    {
        return Botao(
            *m_janela, { QStringLiteral("incluir"), QStringLiteral("inserir"), QStringLiteral("novo") });
    }

    // An edit left without saving ("Cancelar", Não to saving what was typed).
    void Cancelar()
    {
        if (!m_janela || !Editando())
            return;
        if (QPushButton* cancelar = Botao(*m_janela, { QStringLiteral("cancelar") })) {
            m_dialogos.questionAnswers = { true, true, true };
            m_dialogos.choiceAnswers = { 1, 1, 1 };
            QTest::mouseClick(cancelar, Qt::LeftButton);
            QCoreApplication::processEvents();
            m_dialogos.questionAnswers.clear();
            m_dialogos.choiceAnswers.clear();
        }
    }

    // A new row opened as a user opens one: its fields, or none when the window opened none.
    QList<QPointer<QLineEdit>> AbrirLinhaNova()
    {
        Cancelar();
        QPushButton* incluir = m_janela ? BotaoDeIncluir() : nullptr;
        if (!incluir)
            return {};
        Pressionar(*incluir);
        if (!m_janela || !Editando())
            return {};
        QList<QPointer<QLineEdit>> campos;
        for (const QPointer<QLineEdit>& linha : Campos(*m_janela))
            if (CampoDeclarado(Declarado(linha)))
                campos << linha;
        return campos;
    }

    // A value the field's declaration takes: a code that names a row, one that exists; a text
    // that fits the narrowest column of the field's name (a text declared without a width is
    // bounded by its column at the save).
    // tentativa: the n-th such value (a key the table holds already is tried with the next one).
    static QString ValorValido(const QWidget* campo, int tentativa)
    {
        const DeclaracaoCampo declaracao = DeclaracaoDe(campo);
        switch (declaracao.tipo) {
        case TipoDeCampo::Data:
            return QStringLiteral("15/03/%1").arg(AnoDeReferencia());
        case TipoDeCampo::Valor:
            return QStringLiteral("1,00");
        case TipoDeCampo::CnpjCpf:
            return QStringLiteral("11144477735");
        case TipoDeCampo::CodigoAno:
            return QStringLiteral("1/%1").arg(AnoDeReferencia() % 100, 2, 10, QLatin1Char('0'));
        case TipoDeCampo::Flag:
            return declaracao.valores.value(0);
        case TipoDeCampo::Digitos:
        case TipoDeCampo::Codigo:
            if (declaracao.existe) {
                int achados = 0;
                for (int codigo = 1; codigo < 100; ++codigo)
                    if (declaracao.existe(codigo) && achados++ == tentativa)
                        return QString::number(codigo);
            }
            return QString::number(tentativa + 1);
        case TipoDeCampo::Texto:
            break;
        }
        int largura = declaracao.largura > 0 ? declaracao.largura : 5;
        const auto coluna
            = LargurasDasColunas().find(campo->property(kDataFieldProperty).toString().toUpper());
        if (declaracao.largura <= 0 && coluna != LargurasDasColunas().end())
            largura = std::min(largura, coluna->second);
        return QStringLiteral("TESTE").left(largura);
    }

    // The narrowest width of each text column name over the database's tables, read once.
    static const std::map<QString, int>& LargurasDasColunas()
    {
        static const std::map<QString, int> larguras = [] {
            std::map<QString, int> lidas;
            DM->Conexao.Run([&](fb::Transaction& transacao) {
                fb::Statement consulta(transacao,
                    QStringLiteral("SELECT TRIM(r.RDB$FIELD_NAME), MIN(f.RDB$CHARACTER_LENGTH) "
                                   "FROM RDB$RELATION_FIELDS r JOIN RDB$FIELDS f "
                                   "ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                   "WHERE f.RDB$CHARACTER_LENGTH > 0 GROUP BY 1"));
                consulta.FetchEach(transacao,
                    [&](ClientDataSet::Row&& linha) { lidas[linha.at(0).toString()] = linha.at(1).toInt(); });
            });
            return lidas;
        }();
        return larguras;
    }

    // The value a field that names a row of another table takes: the first row its look-up
    // offers (a key, a double-click, the button beside it), picked once per field and typed
    // again in the rows after; none for a field with no look-up. A date or an amount is typed.
    std::optional<QString> EscolhaDaPesquisa(QLineEdit& linha)
    {
        const QString nome = Declarado(&linha)->objectName();
        if (const auto feita = m_escolhas.find(nome); feita != m_escolhas.end())
            return feita->second;
        const TipoDeCampo tipo = DeclaracaoDe(Declarado(&linha)).tipo;
        std::optional<QString> escolha;
        if (tipo != TipoDeCampo::Data && tipo != TipoDeCampo::Valor && tipo != TipoDeCampo::Flag
            && !qobject_cast<QComboBox*>(linha.parentWidget())) {
            // The look-up is picked in here, not closed as another window.
            m_outras.stop();
            escolha = test::PesquisasDosCampos(*m_janela, m_dialogos, nullptr).EscolherNoCampo(linha);
            m_outras.start();
        }
        m_escolhas[nome] = escolha;
        return escolha;
    }

    // The fields the new row left empty (but the one under test) take a valid value, each as
    // typed and left (its exit may look the code up).
    void Preencher(const QList<QPointer<QLineEdit>>& campos, const QLineEdit* salvo)
    {
        // A list the new row leaves without a choice: its first item, as a user chooses it.
        for (QComboBox* lista : m_janela->findChildren<QComboBox*>())
            if (lista->isVisible() && lista->isEnabled() && !lista->isEditable() && lista->currentIndex() < 0
                && lista->count() > 0) {
                lista->setCurrentIndex(0);
                emit lista->activated(0);
            }
        for (const QPointer<QLineEdit>& linha : campos) {
            if (!linha || linha == salvo || !linha->isVisible() || !linha->isEnabled()
                || !linha->text().trimmed().isEmpty())
                continue;
            if (const std::optional<QString> escolha = EscolhaDaPesquisa(*linha); escolha && linha) {
                // Picked just now (the field holds it), or typed again as it was picked.
                if (linha->text() != *escolha) {
                    linha->setFocus();
                    linha->selectAll();
                    linha->insert(*escolha);
                }
                continue;
            }
            if (!linha)
                continue;
            linha->setFocus();
            linha->selectAll();
            linha->insert(ValorValido(Declarado(linha), m_tentativa));
        }
    }

    // The rows of the database's tables that are in depois and not in antes, deleted by their
    // primary key (by every column where the table has none): what a new row's save added.
    static void ApagarLinhasNovas(const Fotografia& antes, const Fotografia& depois)
    {
        DM->Conexao.Run([&](fb::Transaction& transacao) {
            for (const auto& [nome, tabela] : depois) {
                if (nome.startsWith(QStringLiteral("arquivo ")) || MesmaLeitura(antes, nome, tabela))
                    continue;
                const auto anterior = antes.find(nome);
                const QList<QVariantList> novas = LinhasQueNaoEstavam(
                    anterior != antes.end() ? &anterior->second.linhas : nullptr, tabela.linhas);
                if (novas.isEmpty())
                    continue;
                QStringList chave = ChavePrimaria(transacao, nome);
                if (chave.isEmpty())
                    chave = tabela.colunas;
                for (const QVariantList& linha : novas) {
                    QStringList condicoes;
                    QVariantList valores;
                    for (const QString& coluna : chave) {
                        const qsizetype indice = tabela.colunas.indexOf(coluna);
                        const QVariant valor = linha.value(indice);
                        if (indice < 0 || valor.typeId() == QMetaType::QByteArray)
                            continue;
                        if (valor.isNull()) {
                            condicoes << QStringLiteral("\"%1\" IS NULL").arg(coluna);
                        } else {
                            condicoes << QStringLiteral("\"%1\" = ?").arg(coluna);
                            valores << valor;
                        }
                    }
                    fb::ExecuteSql(transacao,
                        QStringLiteral("DELETE FROM \"%1\" WHERE %2")
                            .arg(nome, condicoes.join(QStringLiteral(" AND "))),
                        valores);
                }
            }
        });
    }

    // A window that adds rows: a new row with its empty fields filled with valid values saved
    // first (what the window takes); then each field takes each hostile text in a new row of its
    // own, saved and read back by SQL: stored as typed in the row added, or refused naming the
    // field. Each row added is deleted again.
    void VarrerLinhaNova()
    {
        if (!BotaoDeIncluir()) {
            Cancelar();
            if (!BotaoDeIncluir()) {
                VarrerLinhasDasGrades();
                return;
            }
        }
        Fotografia base = Fotografar();
        QList<QPointer<QLineEdit>> campos = AbrirLinhaNova();
        if (campos.isEmpty()) {
            m_relato.semLinhaNova = QStringLiteral("\"Incluir\" não abriu campos para digitar: ")
                + m_dialogos.Texts().mid(m_dialogos.Texts().size() - 3).join(u'|');
            Cancelar();
            return;
        }
        // The valid values: the first ones, else the next ones (a key the demo holds already).
        QStringList mensagens;
        Fotografia depois;
        bool gravou = false;
        m_arquivos.clear();
        for (m_tentativa = 0; m_tentativa < 12 && !gravou; ++m_tentativa) {
            if (m_tentativa > 0)
                campos = AbrirLinhaNova();
            if (campos.isEmpty())
                break;
            Preencher(campos, nullptr);
            mensagens = Salvar();
            depois = Fotografar(&base);
            gravou = std::any_of(depois.begin(), depois.end(), [&](const auto& par) {
                const auto anterior = base.find(par.first);
                return anterior == base.end() || anterior->second.linhas.size() < par.second.linhas.size();
            });
            // A file the row went to (the program keeps such rows out of the database): put back
            // as it was after each save, so a second row's key is new to it again.
            for (const auto& [nome, tabela] : depois)
                if (const auto anterior = base.find(nome); nome.startsWith(QStringLiteral("arquivo "))
                    && (anterior == base.end() || anterior->second.linhas.size() < tabela.linhas.size()))
                    m_arquivos[nome] = anterior == base.end() ? Tabela() : anterior->second;
            Cancelar();
            ApagarLinhasNovas(base, depois);
            LinhasNovasDosArquivos(depois);
            base = Fotografar(&depois);
        }
        --m_tentativa;
        if (!gravou) {
            m_relato.semLinhaNova
                = QStringLiteral("a linha nova com valores válidos não foi gravada: ") + mensagens.join(u'|');
            return;
        }
        const qsizetype quantos = campos.size();
        for (qsizetype indice = 0; indice < quantos; ++indice) {
            for (const Hostil& hostil : Hostis(DeclaracaoDe(Declarado(campos.value(indice))))) {
                if (!m_janela || !m_janela->isVisible())
                    return;
                campos = AbrirLinhaNova();
                QPointer<QLineEdit> linha = campos.value(indice);
                if (campos.size() != quantos || !linha) {
                    m_relato.falhas << Classe(*m_janela)
                            + QStringLiteral(": \"Incluir\" não abriu de novo os mesmos campos");
                    return;
                }
                QWidget* campo = Declarado(linha);
                const DeclaracaoCampo declaracao = DeclaracaoDe(campo);
                const QString rotulo = RotuloDoCampo(campo);
                const QString nome = Classe(*m_janela) + u'.' + campo->objectName() + QStringLiteral(" (\"")
                    + rotulo + QStringLiteral("\", linha nova)");
                const QString onde = nome + QStringLiteral(" <- \"") + hostil.texto.left(40) + u'"';
                Preencher(campos, linha);
                linha->setFocus();
                linha->selectAll();
                linha->insert(hostil.texto);
                const QString esperado = TextoDoCampo(campo);
                const QStringList vistas = Salvar();
                depois = Fotografar(&base);
                const QList<Mudanca> nasArquivos = LinhasNovasDosArquivos(depois);
                ConferirLinhaNova(onde, declaracao, rotulo, hostil.recusar, esperado, vistas,
                    Mudancas(base, depois), nasArquivos);
                Cancelar();
                ApagarLinhasNovas(base, depois);
                base = Fotografar(&depois);
            }
        }
    }

    // The rows a save added to the files new rows go to (m_arquivos), each file then put back
    // as it was. A row is new against what the window wrote there last: the window may keep the
    // rows it wrote before (and write them again) or read the file again.
    QList<Mudanca> LinhasNovasDosArquivos(const Fotografia& depois)
    {
        QList<Mudanca> novas;
        for (auto& [nome, ultima] : m_arquivos) {
            const auto lida = depois.find(nome);
            const Tabela& original = m_originais.try_emplace(nome, ultima).first->second;
            const bool escrito
                = lida == depois.end() ? original.escritas != 0 : lida->second.escritas != original.escritas;
            if (!escrito)
                continue;
            if (lida != depois.end()) {
                QStringList velhas;
                QStringList agora;
                for (const QVariantList& linha : ultima.linhas)
                    velhas << Serializada(linha);
                for (const QVariantList& linha : lida->second.linhas)
                    agora << Serializada(linha);
                std::sort(velhas.begin(), velhas.end());
                std::sort(agora.begin(), agora.end());
                QStringList entrou;
                std::set_difference(
                    agora.begin(), agora.end(), velhas.begin(), velhas.end(), std::back_inserter(entrou));
                for (const QString& linha : entrou)
                    novas << Mudanca { nome, QString(), QString(), linha };
                ultima = lida->second;
            }
            const QString caminho
                = QDir(g_pastaDosArquivos).filePath(nome.mid(QStringLiteral("arquivo ").size()));
            if (original.escritas == 0 && original.linhas.isEmpty()) {
                QFile::remove(caminho);
            } else {
                QFile arquivo(caminho);
                if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
                    || arquivo.write(original.bytes) != original.bytes.size())
                    m_relato.falhas << nome + QStringLiteral(": não foi possível pôr o arquivo de volta");
            }
        }
        return novas;
    }

    // ---- a row a grid appends itself (Down on its last row, or Insert)

    // The row the grid appended as a user appends one, or -1 when it appends none. Any editor
    // is closed first (its text posted to the row, as moving off it does).
    int AcrescentarNaGrade(QAbstractItemView& grade)
    {
        QAbstractItemModel* modelo = grade.model();
        const int antes = modelo->rowCount();
        grade.setFocus();
        grade.setCurrentIndex(QModelIndex());
        if (antes > 0)
            grade.setCurrentIndex(modelo->index(antes - 1, 0));
        for (const Qt::Key tecla : { Qt::Key_Down, Qt::Key_Insert }) {
            m_dialogos.choiceAnswers = { 1, 1, 1 };
            QTest::keyClick(&grade, tecla);
            QCoreApplication::processEvents();
            m_dialogos.choiceAnswers.clear();
            if (!m_janela || !m_janela->isVisible() || !grade.model())
                return -1;
            if (modelo->rowCount() > antes) {
                const QModelIndex atual = grade.currentIndex();
                return atual.isValid() && atual.row() >= antes ? atual.row() : modelo->rowCount() - 1;
            }
        }
        return -1;
    }

    // The columns of the appended row a user types into through a declared line.
    QList<int> ColunasDigitaveis(QAbstractItemView& grade, int linha)
    {
        QList<int> colunas;
        for (int coluna = 0; coluna < grade.model()->columnCount(); ++coluna)
            if (grade.model()->index(linha, coluna).flags() & Qt::ItemIsEditable)
                if (QLineEdit* editor = Editor(grade, linha, coluna);
                    editor && CampoDeclarado(Declarado(editor)))
                    colunas << coluna;
        return colunas;
    }

    // The appended row's typed cells but salva take a valid value, each cell's editor left for
    // the next (which posts it); the one under test is typed by the caller.
    void PreencherLinhaDaGrade(QAbstractItemView& grade, int linha, const QList<int>& colunas, int salva)
    {
        for (const int coluna : colunas)
            if (coluna != salva)
                if (QLineEdit* editor = Editor(grade, linha, coluna);
                    editor && editor->text().trimmed().isEmpty()) {
                    editor->setFocus();
                    editor->selectAll();
                    editor->insert(ValorValido(Declarado(editor), m_tentativa));
                }
    }

    // A window with no button that adds rows, whose grid appends one itself: the appended row
    // swept as a button's new row is, cell by cell.
    void VarrerLinhasDasGrades()
    {
        m_relato.semLinhaNova
            = QStringLiteral("nenhum botão de incluir linha, nenhuma grade que acrescente linha");
        // Held by QPointer: a key pressed in one grid may rebuild the window's others.
        const QList<QAbstractItemView*> achadas = m_janela->findChildren<QAbstractItemView*>();
        const QList<QPointer<QAbstractItemView>> grades(achadas.begin(), achadas.end());
        for (const QPointer<QAbstractItemView>& grade : grades) {
            if (!m_janela || !m_janela->isVisible())
                return;
            if (!grade || !grade->isVisible() || !grade->isEnabled() || !grade->model()
                || grade->editTriggers() == QAbstractItemView::NoEditTriggers)
                continue;
            Fotografia base = Fotografar();
            const int primeira = AcrescentarNaGrade(*grade);
            if (primeira < 0)
                continue;
            const QString nomeDaGrade = Classe(*m_janela) + u'.' + grade->objectName();
            const QList<int> colunas = ColunasDigitaveis(*grade, primeira);
            // Each column's hostile texts, by its editor's declaration on the row appended.
            std::map<int, QList<Hostil>> hostis;
            for (const int coluna : colunas)
                if (QLineEdit* editor = Editor(*grade, primeira, coluna))
                    hostis[coluna] = Hostis(DeclaracaoDe(Declarado(editor)));
            if (colunas.isEmpty()) {
                m_relato.semLinhaNova
                    = nomeDaGrade + QStringLiteral(": a linha acrescentada não tem célula para digitar");
                Cancelar();
                return;
            }
            m_tentativa = 0;
            PreencherLinhaDaGrade(*grade, primeira, colunas, -1);
            const QStringList mensagens = Salvar();
            Fotografia depois = Fotografar(&base);
            const bool gravou = std::any_of(depois.begin(), depois.end(), [&](const auto& par) {
                const auto anterior = base.find(par.first);
                return anterior == base.end() || anterior->second.linhas.size() < par.second.linhas.size();
            });
            Cancelar();
            ApagarLinhasNovas(base, depois);
            base = Fotografar(&depois);
            if (!gravou) {
                m_relato.semLinhaNova = nomeDaGrade
                    + QStringLiteral(": a linha acrescentada com valores válidos não foi gravada: ")
                    + mensagens.join(u'|');
                return;
            }
            m_relato.semLinhaNova.clear();
            for (const auto& [coluna, textos] : hostis) {
                for (const Hostil& hostil : textos) {
                    if (!grade || !m_janela || !m_janela->isVisible())
                        return;
                    const int linha = AcrescentarNaGrade(*grade);
                    QLineEdit* editor = linha >= 0 ? Editor(*grade, linha, coluna) : nullptr;
                    if (!editor) {
                        m_relato.falhas
                            << nomeDaGrade + QStringLiteral(": a grade não acrescentou de novo a linha");
                        return;
                    }
                    PreencherLinhaDaGrade(*grade, linha, colunas, coluna);
                    editor = Editor(*grade, linha, coluna);
                    if (!editor) {
                        m_relato.falhas << nomeDaGrade
                                + QStringLiteral(": a célula %1 da linha acrescentada não abriu de novo")
                                      .arg(coluna);
                        return;
                    }
                    QWidget* campo = Declarado(editor);
                    const DeclaracaoCampo declaracao = DeclaracaoDe(campo);
                    const QString rotulo = RotuloDoCampo(campo);
                    const QString onde = nomeDaGrade + QStringLiteral("[%1] (\"").arg(coluna) + rotulo
                        + QStringLiteral("\", linha acrescentada) <- \"") + hostil.texto.left(40) + u'"';
                    editor->setFocus();
                    editor->selectAll();
                    editor->insert(hostil.texto);
                    const QString esperado = TextoDoCampo(campo);
                    const QStringList vistas = Salvar();
                    depois = Fotografar(&base);
                    ConferirLinhaNova(onde, declaracao, rotulo, hostil.recusar, esperado, vistas,
                        Mudancas(base, depois), {});
                    Cancelar();
                    ApagarLinhasNovas(base, depois);
                    base = Fotografar(&depois);
                }
            }
            return;
        }
    }

    // One save of a new row with a hostile text in one field, judged by the rows it added (to the
    // database, or to a file new rows go to: nasArquivos).
    void ConferirLinhaNova(const QString& onde, const DeclaracaoCampo& declaracao, const QString& rotulo,
        bool recusar, const QString& esperado, const QStringList& mensagens, const QList<Mudanca>& mudancas,
        const QList<Mudanca>& nasArquivos)
    {
        const QString nome = onde.section(QStringLiteral(" <- "), 0, 0);
        QList<Mudanca> novas = nasArquivos;
        QStringList descritas;
        for (const Mudanca& mudanca : nasArquivos)
            descritas << mudanca.Descrita();
        for (const Mudanca& mudanca : mudancas) {
            if (m_arquivos.count(mudanca.tabela))
                continue;
            descritas << mudanca.Descrita();
            if (mudanca.coluna.isEmpty() && mudanca.antes.isEmpty() && !LinhaNovaDeArquivo(mudanca))
                novas << mudanca;
        }
        if (Recusado(onde, rotulo, mensagens, !novas.isEmpty(), descritas))
            return;
        if (novas.isEmpty()) {
            m_relato.falhas << onde
                    + QStringLiteral(": a linha nova não foi gravada, sem recusa que nomeie \"") + rotulo
                    + QStringLiteral("\": ") + mensagens.join(u'|');
            return;
        }
        if (recusar) {
            m_relato.falhas << onde + QStringLiteral(": gravado: ") + descritas.join(u'|');
            return;
        }
        for (const Mudanca& nova : novas)
            for (const QString& celula : nova.depois.split(QChar(0x1f)))
                if (GuardadoComoDigitado(declaracao, esperado, celula)) {
                    const QString lido
                        = nome + QStringLiteral(" -> ") + nova.tabela + QStringLiteral(".<linha nova>");
                    if (!m_relato.lidos.contains(lido))
                        m_relato.lidos << lido;
                    return;
                }
        m_relato.falhas << onde + QStringLiteral(": gravado como ") + descritas.join(u'|')
                + QStringLiteral(" (esperado \"") + esperado + QStringLiteral("\" na linha nova)");
    }

    QPointer<QWidget> m_janela;
    ScriptedDialogs& m_dialogos;
    Relato& m_relato;
    QTimer m_outras;
    std::optional<test::CarregarLinhas> m_carga; // the filters' driver, kept for the other lists
    bool m_comAlterar = false;
    bool m_digitados = false; // a field or a cell was typed into
    int m_tentativa = 0; // which valid values fill a new row (ValorValido)
    std::map<QString, std::optional<QString>> m_escolhas; // by field: the row its look-up offered
    // The files new rows go to: as the window wrote each last (m_arquivos), as it was before
    // (m_originais, what it is put back to).
    std::map<QString, Tabela> m_arquivos;
    std::map<QString, Tabela> m_originais;
};

// A window its buttons opened (one level down), swept as the group bar's are.
struct Aberta
{
    QString classe;
    Relato relato;
};

// Each program window the window's buttons open, modal or a child window of the main window,
// swept for saving as the group bar's windows are and closed without saving (Não to any
// question). A class is swept once; Qt's own choosers are not the program's.
QList<Aberta> VarrerAbertasPorBotoes(QWidget& janela, ScriptedDialogs& dialogos, QMdiArea* area)
{
    QList<Aberta> abertas;
    QPointer<QWidget> viva(&janela);
    QSet<QString> vistas;
    bool ocupado = false;
    const auto varrer = [&](QWidget& aberta) {
        const QString classe = Classe(aberta);
        if (vistas.contains(classe) || classe.startsWith(u'Q'))
            return;
        vistas.insert(classe);
        Aberta achada { classe, Relato() };
        Varredura(aberta, dialogos, achada.relato).Executar();
        abertas << achada;
    };
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (ocupado)
            return;
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == viva || !modal->isVisible())
            return;
        ocupado = true;
        QPointer<QWidget> aberta(modal);
        varrer(*modal);
        dialogos.choiceAnswers = { 1, 1, 1 };
        if (aberta && aberta->isVisible() && aberta != viva)
            aberta->close();
        ocupado = false;
    });
    vigia.start();
    QList<QPointer<QAbstractButton>> apertados;
    // Held by QPointer: a button pressed may rebuild the window and delete the ones after it.
    const QList<QAbstractButton*> achados = janela.findChildren<QAbstractButton*>();
    const QList<QPointer<QAbstractButton>> botoes(achados.begin(), achados.end());
    for (const QPointer<QAbstractButton>& vivo : botoes) {
        if (!viva || !janela.isVisible())
            break;
        QAbstractButton* botao = vivo.data();
        if (!botao || !botao->isVisible() || !botao->isEnabled() || botao->isCheckable()
            || BotaoDaPropriaBarra(*botao) || qobject_cast<QRadioButton*>(botao)
            || qobject_cast<QAbstractItemView*>(botao->parentWidget())
            || qobject_cast<QTabBar*>(botao->parentWidget()))
            continue;
        const QList<QMdiSubWindow*> antes = area ? area->subWindowList() : QList<QMdiSubWindow*>();
        dialogos.choiceAnswers = { 1, 1, 1 };
        botao->click();
        QCoreApplication::processEvents();
        if (!area)
            continue;
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (antes.contains(sub) || !sub->widget())
                continue;
            QPointer<QMdiSubWindow> aberta(sub);
            ocupado = true;
            varrer(*sub->widget());
            ocupado = false;
            dialogos.choiceAnswers = { 1, 1, 1 };
            if (aberta)
                aberta->close();
            for (int passo = 0; passo < 3; ++passo)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    vigia.stop();
    dialogos.choiceAnswers = { 1, 1, 1 };
    // The look-ups of its fields and grids (a key, a double-click): swept the same way, and a row
    // picked in each must land in its field or cell.
    if (viva && janela.isVisible()) {
        test::PesquisasDosCampos pesquisas(janela, dialogos, area);
        pesquisas.jaVarrida
            = [&vistas](const QString& classe) { return vistas.contains(classe) || classe.startsWith(u'Q'); };
        pesquisas.varrer = [&](QWidget& aberta) {
            ocupado = true;
            varrer(aberta);
            ocupado = false;
        };
        // Each pick that changed a field or a cell, saved and read back.
        Aberta escolhas { QStringLiteral("(pesquisas por tecla ou duplo clique)"), Relato() };
        Fotografia antesDasEscolhas = Fotografar();
        pesquisas.aoMudar = [&](const QString& nome, const QStringList& escolhida) {
            GravarEscolha(janela, dialogos, nome, escolhida, antesDasEscolhas, escolhas.relato);
        };
        pesquisas.Executar();
        dialogos.choiceAnswers = { 1, 1, 1 };
        if (!pesquisas.abertas.isEmpty()) {
            escolhas.relato.falhas << pesquisas.falhas;
            escolhas.relato.abertas = pesquisas.abertas;
            if (escolhas.relato.lidos.isEmpty() && escolhas.relato.recusados.isEmpty())
                escolhas.relato.semGravar = QStringLiteral("pesquisas: ") + pesquisas.abertas.join(u'|')
                    + QStringLiteral("; escolhas que chegaram ao campo: ") + pesquisas.escolhas.join(u'|')
                    + QStringLiteral("; sem escolha: ") + pesquisas.semEscolha.join(u'|')
                    + (escolhas.relato.semGravar.isEmpty()
                            ? QString()
                            : QStringLiteral("; ") + escolhas.relato.semGravar);
            abertas << escolhas;
        }
    }
    return abertas;
}

class GravacaoDaJanela : public test::SessaoDoPrograma<::testing::TestWithParam<std::string>>
{
protected:
    // One demo and one program session for the suite (ctest runs each item in a process of its own).
    static void SetUpTestSuite()
    {
        SessaoDoPrograma::SetUpTestSuite();
        if (pasta)
            g_pastaDosArquivos = pasta->path();
        // This session's demo only: the rows a register window needs to show before it is typed into.
        if (sessao)
            linhas = new test::LinhasQueADemoNaoTem;
    }

    static void TearDownTestSuite()
    {
        delete linhas;
        linhas = nullptr;
        g_pastaDosArquivos.clear();
        SessaoDoPrograma::TearDownTestSuite();
    }

    static inline test::LinhasQueADemoNaoTem* linhas = nullptr;
};

// The items whose window is not a register: the run's window (swept by its own tests), the log
// and the web analyser.
bool ForaDaVarredura(const QString& item)
{
    return item == u"BtnGerarTxt" || item == u"BtnErros" || item == u"BtnAnalisador";
}

std::vector<std::string> ItensDaBarra()
{
    std::vector<std::string> nomes;
    for (const QString& nome : TFrmPrincipalKelt_Sicom::NomesDosItens())
        nomes.push_back(nome.toStdString());
    return nomes;
}

} // namespace

TEST_P(GravacaoDaJanela, CadaValorGravadoComoDigitadoOuRecusado)
{
    const QString item = QString::fromStdString(GetParam());
    // These skips are the program's own (a window that saves nothing), the same on any machine.
    if (ForaDaVarredura(item)) {
        test::PodePularNaCi("não é janela de cadastro");
        GTEST_SKIP() << "não é janela de cadastro";
    }
    TFrmPrincipalKelt_Sicom& principal = sessao->Principal();
    TBarraGrupos* barra = principal.BarraGrupos();
    QToolButton* botao = nullptr;
    for (int grupo = 0; grupo < barra->QuantidadeGrupos() && !botao; ++grupo)
        for (QToolButton* candidato : barra->Itens(grupo))
            if (candidato->objectName() == item) {
                barra->Abrir(grupo);
                botao = candidato;
            }
    ASSERT_NE(botao, nullptr);
    Relato relato;
    QList<Aberta> abertas; // the windows its buttons opened
    QString classe;
    const Fotografia inicio = Fotografar();
    // A modal window is swept from inside its own loop, an MDI one after the click.
    bool varrida = false;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (varrida || !modal || !modal->isVisible())
            return;
        varrida = true;
        classe = Classe(*modal);
        QPointer<QWidget> viva = modal;
        Varredura(*modal, **dialogos, relato).Executar();
        if (viva && viva->isVisible())
            abertas = VarrerAbertasPorBotoes(*modal, **dialogos, principal.AreaMdi());
        (*dialogos)->choiceAnswers = { 1, 1, 1 };
        if (viva && viva->isVisible())
            modal->close();
    });
    vigia.start();
    botao->click();
    QCoreApplication::processEvents();
    if (!varrida)
        if (QMdiSubWindow* sub = principal.AreaMdi()->currentSubWindow()) {
            varrida = true;
            classe = Classe(*sub->widget());
            QPointer<QWidget> viva = sub->widget();
            Varredura(*sub->widget(), **dialogos, relato).Executar();
            if (viva && viva->isVisible())
                abertas = VarrerAbertasPorBotoes(*viva, **dialogos, principal.AreaMdi());
            (*dialogos)->choiceAnswers = { 1, 1, 1 };
            if (QMdiSubWindow* aberta = principal.AreaMdi()->currentSubWindow())
                aberta->close();
        }
    vigia.stop();
    (*dialogos)->choiceAnswers.clear();
    for (int passo = 0; passo < 3; ++passo)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(varrida) << "nenhuma janela abriu";
    std::cout << classe.toStdString() << ": lidos por SQL: " << relato.lidos.join(u'\n').toStdString()
              << "\nrecusaram: " << relato.recusados.join(u'|').toStdString()
              << "\nfiltros: " << relato.filtros.join(u'|').toStdString() << "\nlinhas: "
              << (relato.carga.isEmpty() ? std::string("ao abrir") : relato.carga.toStdString())
              << "\noutras listas: " << relato.outrasListas.join(u'|').toStdString()
              << "\nabertas: " << relato.abertas.join(u'|').toStdString() << "\nlinha nova: "
              << (relato.semLinhaNova.isEmpty() ? std::string("varrida") : relato.semLinhaNova.toStdString())
              << "\n";
    // Each window its buttons opened: its fields read back, refusing or filters, as the item's.
    bool algumaGrava = false;
    for (const Aberta& aberta : abertas) {
        std::cout << classe.toStdString() << " > " << aberta.classe.toStdString()
                  << ": lidos: " << aberta.relato.lidos.join(u'|').toStdString()
                  << "\n  recusaram: " << aberta.relato.recusados.join(u'|').toStdString()
                  << "\n  filtros: " << aberta.relato.filtros.join(u'|').toStdString() << "\n  "
                  << (aberta.relato.semGravar.isEmpty() ? std::string()
                                                        : aberta.relato.semGravar.toStdString())
                  << "\n";
        relato.falhas << aberta.relato.falhas;
        if (aberta.relato.semGravar.isEmpty() && aberta.relato.falhas.isEmpty())
            if (!aberta.relato.lidos.isEmpty() || !aberta.relato.recusados.isEmpty())
                algumaGrava = true;
    }
    EXPECT_TRUE(relato.falhas.isEmpty()) << relato.falhas.join(u'\n').toStdString();
    QStringList restantes;
    for (const Mudanca& mudanca : Mudancas(inicio, Fotografar(&inicio)))
        if (!LinhaNovaDeArquivo(mudanca))
            restantes << mudanca.Descrita();
    EXPECT_TRUE(restantes.isEmpty()) << restantes.join(u'\n').toStdString();
    if (!relato.semGravar.isEmpty() && !algumaGrava && relato.lidos.isEmpty() && relato.recusados.isEmpty()) {
        test::PodePularNaCi("a janela não grava");
        GTEST_SKIP() << classe.toStdString() << ": " << relato.semGravar.toStdString()
                     << "; linha nova: " << relato.semLinhaNova.toStdString();
    }
    if (relato.lidos.isEmpty() && relato.recusados.isEmpty() && relato.falhas.isEmpty() && !algumaGrava) {
        test::PodePularNaCi("os campos da janela são filtros");
        GTEST_SKIP() << classe.toStdString() << ": seus campos são filtros, nenhum grava; linha nova: "
                     << relato.semLinhaNova.toStdString();
    }
    // A window that saves has its fields read back or refusing.
    if (relato.semGravar.isEmpty()) {
        EXPECT_FALSE(relato.lidos.isEmpty() && relato.recusados.isEmpty()) << classe.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(CadaItem, GravacaoDaJanela, ::testing::ValuesIn(ItensDaBarra()),
    [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace SICOM_UNITY_ID
