/*
 * Describes and writes the fixed-width records of the procurement files. A Campo holds either a
 * type, width, label and Valor, or a block that writes into the Registro itself, and Juntos chains
 * several of them into one. A Valor is a function that is called only when its field is written,
 * so a layout built once over query columns (through Colunas) yields each row's values. Origem
 * entries placed before fields tell a failing check which register a value comes from. Escrever
 * walks a Linhas tree (main or keyed rows, nested details, group closings), runs each Leiaute's
 * checks, writes its record and then closes the file.
 */
#include "account_files/AnexoII_LeiauteLicitacao.h"

#include "account_files/AnexoII_LicitacaoComum.h"
#include "account_files/AnexoII_OrigemLicitacao.h"
#include "core/base/Funcoes.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/BaseArquivo.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/EscolhasGeracao.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/RegrasCredor.h"

#include <QStringList>
#include <QVector>

namespace sicom::licitacao {

// A null label gives an empty label rather than a crash in fromLatin1.
Campo::Campo(TipoCampo tipo, int tamanho, const char* rotulo, Valor valor)
    : Tipo(tipo)
    , Tamanho(tamanho)
    , Rotulo(rotulo ? QString::fromLatin1(rotulo) : QString())
    , De(std::move(valor))
{
}

// A Campo built this way has a block, so escreverCampo ignores its type, width, label and value.
Campo::Campo(std::function<void(Registro&)> bloco)
    : Bloco(std::move(bloco))
{
}

Valor Fixo(const QString& texto)
{
    // The text is copied into the function, so every call returns the same value.
    return [texto] { return texto; };
}

Valor Fixo(const char* texto)
{
    return Fixo(QString::fromUtf8(texto));
}

Valor Quando(Valor valor, const char* igual, const char* entao, const char* senao)
{
    // Exact string comparison on every call. For example, a value "S" with igual "S" gives entao,
    // and any other text gives senao.
    return [valor = std::move(valor), igual = QString::fromUtf8(igual), entao = QString::fromUtf8(entao),
               senao = QString::fromUtf8(senao)] { return valor() == igual ? entao : senao; };
}

Campo Brancos(int tamanho)
{
    return Campo([tamanho](Registro& registro) { registro.Brancos(tamanho); });
}

Campo Zeros(int tamanho, const char* rotulo)
{
    // An empty value goes through NumeroOuZero, so the field is written as an absent number of
    // that width.
    return Campo([tamanho, rotulo = QString::fromLatin1(rotulo)](
                     Registro& registro) { registro.NumeroOuZero(QString(), tamanho, rotulo); });
}

Campo NumeroOuZero(int tamanho, const char* rotulo, Valor valor)
{
    return Campo([tamanho, rotulo = QString::fromLatin1(rotulo), valor = std::move(valor)](
                     Registro& registro) { registro.NumeroOuZero(valor(), tamanho, rotulo); });
}

namespace {

void escreverCampo(const Campo& campo, Registro& registro)
{
    // A block takes precedence. Otherwise the value function is called once, here, at write time.
    if (campo.Bloco)
        campo.Bloco(registro);
    else
        registro.Campo(campo.Tipo, campo.De(), campo.Tamanho, campo.Rotulo);
}

} // namespace

Campo Juntos(std::vector<Campo> campos)
{
    // Fields are written in list order. An empty list writes nothing, which is how the helpers
    // below express "no origin".
    return Campo([campos = std::move(campos)](Registro& registro) {
        for (const Campo& campo : campos)
            escreverCampo(campo, registro);
    });
}

Campo Origem(Valor linha, const QString& onde)
{
    // The row's text is put together only for a field that fails its check: this function lives
    // as long as the file's layout, past the record.
    return Campo([linha = std::move(linha), onde](
                     Registro& registro) { registro.Origem(OrigemCampos::Adiada(linha, onde)); });
}

namespace {

QString linhaEntidade(const ContextoRotina& contexto)
{
    return QStringLiteral("entidade ") + contexto.Estado().CodENTIDADE;
}

} // namespace

Campo OrgaoUnidade(const EscolhasGeracao& escolhas)
{
    // The codes are copied from the choices when the layout is built, not per record.
    return Juntos({
        { TipoCampo::N, 2, "CodOrgao", Fixo(escolhas.Orgao) },
        { TipoCampo::N, 2, "CodUnidade", Fixo(escolhas.Unidade) },
    });
}

Campo OrgaoUnidade(const ContextoRotina& contexto)
{
    // The generation window takes the codes from the entity's register.
    return Juntos({ Origem(Fixo(linhaEntidade(contexto)), OndeEntidade), OrgaoUnidade(contexto.Escolhas()) });
}

Campo ProcessoLicitatorio(Valor procLic)
{
    // procLic is called once for each of the two fields, and both parts are derived from the same
    // text.
    return Juntos({
        { TipoCampo::N, 4, "exercicioLicitacao", [procLic] { return ExercicioLicitacao(procLic()); } },
        { TipoCampo::N, 12, "nroProcessoLicitatorio",
            [procLic] { return NroProcessoLicitatorio(procLic()); } },
    });
}

Campo ProcessoLicitatorio(Valor procLic, Valor licitacao)
{
    // The origin comes first, so a failing check on year or number points at the procurement row.
    return Juntos({ Origem(std::move(licitacao), OndeLicitacao), ProcessoLicitatorio(std::move(procLic)) });
}

Campo Processo(const ContextoRotina& contexto, Valor procLic, Valor licitacao)
{
    return Juntos({ OrgaoUnidade(contexto), ProcessoLicitatorio(std::move(procLic), std::move(licitacao)) });
}

QString LinhaFornecedor(const Field& codif)
{
    return QStringLiteral("fornecedor ") + codif.AsString();
}

Campo Documento(Field codTip, Field insmf, Field codif)
{
    // The three Field handles are copied into the block, and the overload taking the Registro does
    // the writing.
    return Campo([=](Registro& registro) { Documento(registro, codTip, insmf, codif); });
}

Campo DocumentoDoFornecedor(Field codTip, Field insmf, Field codif)
{
    return Juntos({ Origem([codif] { return LinhaFornecedor(codif); }, OndeFornecedores),
        Documento(codTip, insmf, codif) });
}

Valor DaCertidao(Certidoes& certidoes, Field codif, const char* tipo, QString Certidao::*parte)
{
    // certidoes is captured by reference and must outlive the Valor. Each call looks up the
    // certificate of this type for the supplier code and returns the member chosen by parte.
    return [&certidoes, codif, tipo = QString::fromLatin1(tipo), parte] {
        return certidoes.De(codif.AsInteger(), tipo).*parte;
    };
}

Campo Regularidade(Certidoes& certidoes, Field codif)
{
    // certidoes is captured by reference here too, and the supplier code is read at write time.
    return Campo(
        [&certidoes, codif](Registro& registro) { certidoes.Regularidade(registro, codif.AsInteger()); });
}

namespace {

// The address block; with the entity's origin, each value says where it is kept.
Campo blocoEndereco(const EnderecoEntidade& endereco, const RotulosEndereco& rotulos, const Valor& entidade)
{
    // Without an entity line (empty Valor) every origin becomes an empty Juntos, so only the
    // address fields are written.
    const auto origem = [&entidade](const QString& onde, Valor linha) {
        return entidade ? Origem(std::move(linha), onde) : Juntos({});
    };
    return Juntos({
        origem(OndeEntidade, entidade),
        { TipoCampo::S, 50, rotulos.Logradouro, Fixo(endereco.Logradouro) },
        { TipoCampo::S, 20, rotulos.Setor, Fixo(endereco.Bairro) },
        // The town is the installation's, not the entity's.
        origem(OndeCliente, Fixo(QStringLiteral("cidade da configuração do cliente"))),
        { TipoCampo::S, 20, rotulos.Cidade, Fixo(endereco.Cidade) },
        origem(OndeEntidade, entidade),
        { TipoCampo::S, 2, rotulos.Uf, Fixo(endereco.Uf) },
        { rotulos.TipoCep, 8, rotulos.Cep, Fixo(OnlyDigit(endereco.Cep)) },
        // A phone not given goes as zeros: the layout takes it so, it is no code.
        NumeroOuZero(10, rotulos.Fone, Fixo(OnlyDigit(endereco.Fone))),
        { TipoCampo::S, 80, rotulos.Email, Fixo(endereco.Email) },
    });
}

} // namespace

Campo Endereco(const EnderecoEntidade& endereco, const RotulosEndereco& rotulos)
{
    // This overload writes no origins, so failing checks carry no row reference.
    return blocoEndereco(endereco, rotulos, Valor());
}

Campo Endereco(
    const ContextoRotina& contexto, const EnderecoEntidade& endereco, const RotulosEndereco& rotulos)
{
    // The entity line is computed once, here, from the generation state's entity code.
    return blocoEndereco(endereco, rotulos, Fixo(linhaEntidade(contexto)));
}

// Only a pointer to the query's result is kept, so the query must outlive the Colunas and every
// Valor made from it.
Colunas::Colunas(ConsultaPorChave& consulta)
    : m_consulta(&consulta.Resultado())
{
}

Field Colunas::Coluna(const char* nome) const
{
    return m_consulta->Coluna(QString::fromLatin1(nome));
}

Valor Colunas::operator[](const char* nome) const
{
    // The column is looked up once, when the layout is built. Its text is read each time the value
    // is called.
    return [campo = Coluna(nome)] { return campo.AsString(); };
}

Valor Colunas::Data(const char* nome) const
{
    return [campo = Coluna(nome)] { return licitacao::Data(campo); };
}

Valor Colunas::Digitos(const char* nome) const
{
    return [campo = Coluna(nome)] { return OnlyDigit(campo.AsString()); };
}

Valor Colunas::ChaveBase(std::initializer_list<const char*> nomes) const
{
    QVector<Field> campos;
    for (const char* nome : nomes)
        campos << Coluna(nome);
    // Trimmed texts are joined by dots. For example, columns " 12" and "3 " give "12.3".
    return [campos] {
        QStringList partes;
        for (const Field& campo : campos)
            partes << campo.AsString().trimmed();
        return partes.join(u'.');
    };
}

Valor DaTabela(const char* tabela, Valor chaves)
{
    return [tabela = QString::fromLatin1(tabela), chaves = std::move(chaves)] {
        QStringList daTabela;
        // Empty pieces are skipped. For example, "a  b" gives two keys whose table keys are joined
        // by one space, and an empty text gives an empty result.
        for (const QString& chave : chaves().split(u' ', Qt::SkipEmptyParts))
            daTabela << BaseArquivo::ChaveDaTabela(tabela, chave);
        return daTabela.join(u' ');
    };
}

Valor Colunas::OuSeNulo(const char* nome, const char* padrao) const
{
    return [campo = Coluna(nome), padrao = QString::fromUtf8(padrao)] {
        // The test is for SQL null only, so a non-null empty column yields its empty text, not the
        // default.
        return campo.IsNull() ? padrao : campo.AsString();
    };
}

Valor Colunas::Licitacao() const
{
    return [numLic = Coluna("NUMLIC"), procLic = Coluna("PROCLIC")] {
        return LinhaLicitacao(numLic.AsString(), procLic.AsString());
    };
}

Valor ItemDaLicitacao(const Colunas& colunas, Valor licitacao)
{
    // Builds text like "item 5 do lote 2 da " followed by the procurement line, reading the
    // columns at call time.
    return [lote = colunas.Coluna("LOTE"), item = colunas.Coluna("ITEM"), licitacao = std::move(licitacao)] {
        return QStringLiteral("item ") + item.AsString() + QStringLiteral(" do lote ") + lote.AsString()
            + QStringLiteral(" da ") + licitacao();
    };
}

Campo LoteItem(const Colunas& colunas)
{
    // Lot goes through NumeroOuZero while the item is a plain numeric field of width 4.
    return Juntos({
        NumeroOuZero(4, "nroLote", colunas["LOTE"]), // an item without lot
        { TipoCampo::N, 4, "nroItem", colunas["ITEM"] },
    });
}

Campo LoteItem(const Colunas& colunas, Valor item)
{
    return Juntos({ Origem(std::move(item), OndeLicitacao), LoteItem(colunas) });
}

Campo Produto(const char* rotulo, const Colunas& colunas, Valor item)
{
    return Juntos({
        Origem([item = std::move(item)] { return QStringLiteral("produto do ") + item(); }, OndeProdutos),
        { TipoCampo::S, 250, rotulo, colunas["DISC1"] },
    });
}

Campo UnidadeMedida(const Colunas& colunas, Valor item)
{
    return Juntos({
        Origem(
            [item = std::move(item)] { return QStringLiteral("unidade de medida do produto do ") + item(); },
            OndeUnidadesMedida),
        { TipoCampo::N, 2, "unidade", colunas["UNIDADE"] },
    });
}

Valor CotacaoDoItem(const Colunas& colunas, Valor item)
{
    return [data = colunas.Data("DTORC"), item = std::move(item)] {
        const QString de = data();
        // With an empty date the text is just "cotação do " plus the item, with no double space.
        return QStringLiteral("cotação ") + (de.isEmpty() ? QString() : QStringLiteral("de ") + de + u' ')
            + QStringLiteral("do ") + item();
    };
}

Valor PropostaDoItem(const Colunas& colunas, Valor item)
{
    return [codif = colunas.Coluna("CODIF"), item = std::move(item)] {
        return QStringLiteral("resultado do ") + LinhaFornecedor(codif) + QStringLiteral(" no ") + item();
    };
}

namespace {

// The quoted item's fields; with the procurement, each group as the values of the row it comes
// from (the procurement's item, the quotation, the product, the unit of measure).
Campo itemCotado(
    const Colunas& colunas, const char* rotuloValor, const char* colunaValor, const Valor& licitacao)
{
    // Without a procurement these stay empty and are never called, because every use below is
    // guarded by the same test.
    const Valor item = licitacao ? ItemDaLicitacao(colunas, licitacao) : Valor();
    const Valor cotacao = licitacao ? CotacaoDoItem(colunas, item) : Valor();
    // Called twice to make two separate origin fields. The second restores the quotation origin
    // for price and quantity after Produto switched it to the products register.
    const auto daCotacao = [&] { return licitacao ? Origem(cotacao, OndeOrcamentos) : Juntos({}); };
    const Campo descricao { TipoCampo::S, 250, "dscItem", colunas["DISC1"] };
    const Campo unidade { TipoCampo::N, 2, "unidade", colunas["UNIDADE"] };
    return Juntos({
        licitacao ? LoteItem(colunas, item) : LoteItem(colunas),
        daCotacao(),
        { TipoCampo::DSBarra, 8, "dtCotacao", colunas.Data("DTORC") },
        licitacao ? Produto("dscItem", colunas, item) : descricao,
        // The item's price and quantity are the survey's.
        daCotacao(),
        { TipoCampo::V, 13, rotuloValor, colunas[colunaValor] },
        { TipoCampo::V, 13, "quantidade", colunas["QUANTIDADE"] },
        licitacao ? UnidadeMedida(colunas, item) : unidade,
    });
}

} // namespace

Campo ItemCotado(const Colunas& colunas, const char* rotuloValor, const char* colunaValor)
{
    return itemCotado(colunas, rotuloValor, colunaValor, Valor());
}

Campo ItemCotado(const Colunas& colunas, Valor licitacao, const char* rotuloValor, const char* colunaValor)
{
    return itemCotado(colunas, rotuloValor, colunaValor, licitacao);
}

Verificacao FornecedorAusente(
    const char* arquivo, const Colunas& colunas, const char* papel, const char* destino)
{
    // The message is rebuilt for each of Descricao and Resolver, and the columns are read at that
    // moment.
    const auto entrada
        = [codif = colunas.Coluna("CODIF"), item = colunas["ITEM"], procLic = colunas["PROCLIC"],
              papel = QString::fromUtf8(papel), destino = QString::fromUtf8(destino)] {
              return DescreverCredorAusente(codif,
                  QStringLiteral("O ") + papel + QStringLiteral(" do item \"") + item()
                      + QStringLiteral("\" da Licitação \"") + procLic() + QLatin1Char('"'),
                  destino, OndeFornecedores);
          };
    // The check fails when CREDOR is null, meaning the supplier has no creditor link.
    return { arquivo, "Fornecedor", [credor = colunas.Coluna("CREDOR")] { return credor.IsNull(); },
        [entrada] { return entrada().Descricao; }, [entrada] { return entrada().Resolver; } };
}

namespace {

// Walks a Linhas tree and writes each record through the file being generated. It lives only for
// one Escrever call.
class Escritor
{
public:
    Escritor(ArquivoEmGeracao& arquivo, const std::function<void(Registro&)>& acabamento)
        : m_arquivo(arquivo)
        , m_acabamento(acabamento)
    {
    }

    void Linhas(const licitacao::Linhas& linhas)
    {
        // A keyed detail is positioned on the key of the parent's current row, so its total and
        // iteration cover only that parent's rows.
        if (linhas.PorChave)
            linhas.PorChave->Da(linhas.Chave());
        m_arquivo.DefinirTotal(
            linhas.PorChave ? linhas.PorChave->Quantidade() : linhas.Principal->Quantidade());
        if (!linhas.Etapa.isEmpty())
            m_arquivo.Etapa(linhas.Etapa);
        // Group closings example: groups A, A, B write A1, A2, closing, B1, closing. The closing
        // is written before Guardar runs for the new row. An empty set writes no closing.
        bool noGrupo = false;
        QString grupo;
        for (; !fim(linhas); proxima(linhas)) {
            if (linhas.PorGrupo) {
                const QString deste = linhas.PorGrupo->Grupo();
                if (noGrupo && deste != grupo)
                    Gravar(linhas.PorGrupo->Fecho);
                noGrupo = true;
                grupo = deste;
                linhas.PorGrupo->Guardar();
            }
            for (const Leiaute& leiaute : linhas.Registros)
                Gravar(leiaute);
            // Details recurse after this row's records, so their records sit under the row that
            // keyed them.
            for (const licitacao::Linhas& detalhe : linhas.Detalhes)
                Linhas(detalhe);
            // Progress advances only on unkeyed rows, matching the total set from the main query.
            if (!linhas.PorChave)
                m_arquivo.Progresso();
        }
        if (noGrupo)
            Gravar(linhas.PorGrupo->Fecho);
    }

    void Gravar(const Leiaute& leiaute)
    {
        // A false condition skips the whole record, including its checks and stage.
        if (leiaute.Se && !leiaute.Se())
            return;
        if (!leiaute.Etapa.isEmpty())
            m_arquivo.Etapa(leiaute.Etapa);
        for (const Verificacao& verificacao : leiaute.Verificacoes)
            if (verificacao.Falha()) {
                const QString arquivo
                    = verificacao.Arquivo ? QString::fromLatin1(verificacao.Arquivo) : m_arquivo.Estado().Arq;
                if (verificacao.Linha)
                    m_arquivo.Gera().Log(arquivo, QString::fromLatin1(verificacao.Campo),
                        verificacao.Descricao(), OrigemCampos { verificacao.Linha(), verificacao.Onde },
                        verificacao.Resolver(), m_arquivo.Linha());
                else
                    m_arquivo.Gera().Log(arquivo, QString::fromLatin1(verificacao.Campo),
                        verificacao.Descricao(), verificacao.Resolver(), m_arquivo.Linha());
            }
        Registro registro = m_arquivo.Novo(leiaute.Tipo);
        for (const Campo& campo : leiaute.Campos)
            escreverCampo(campo, registro);
        // The finishing step runs after every field, before the base keys are attached.
        if (m_acabamento)
            m_acabamento(registro);
        if (leiaute.Base)
            registro.Base(leiaute.Base().split(u' ', Qt::SkipEmptyParts));
        m_arquivo.Gravar(registro);
    }

private:
    static bool fim(const licitacao::Linhas& linhas)
    {
        return linhas.PorChave ? linhas.PorChave->Fim() : linhas.Principal->Fim();
    }
    static void proxima(const licitacao::Linhas& linhas)
    {
        if (linhas.PorChave)
            linhas.PorChave->Proxima();
        else
            linhas.Principal->Proxima();
    }

    ArquivoEmGeracao& m_arquivo;
    // Refers to Escrever's parameter, which outlives this short-lived Escritor.
    const std::function<void(Registro&)>& m_acabamento;
};

} // namespace

void Escrever(
    ArquivoEmGeracao& arquivo, const Linhas& linhas, const std::function<void(Registro&)>& acabamento)
{
    Escritor(arquivo, acabamento).Linhas(linhas);
    // The file is closed only after the whole tree has been written.
    arquivo.Fechar();
}

} // namespace sicom::licitacao
