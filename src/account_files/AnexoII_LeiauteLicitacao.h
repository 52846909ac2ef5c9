#pragma once

// The procurement files as tables: each record is the list of its fields in the order of the
// line (format, width, name in the error log, where the value comes from), and one writer runs a
// file's queries and writes their records. What only one file does (a padding, a closing record
// per procurement) is a hook of the table.

#include "core/data/ClientDataSet.h"
#include "generation/TipoCampo.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace sicom {

class ArquivoEmGeracao;
class Consulta;
class ConsultaPorChave;
class ContextoRotina;
class Registro;
struct EscolhasGeracao;

namespace licitacao {

struct Certidao;
class Certidoes;
struct EnderecoEntidade;

// A field's value, read from the rows the writer stands on.
using Valor = std::function<QString()>;

// A field of a record; or a block of fields a hook writes (the supplier's document, the
// certificates, a filler).
struct Campo
{
    Campo(TipoCampo tipo, int tamanho, const char* rotulo, Valor valor);
    Campo(std::function<void(Registro&)> bloco);

    TipoCampo Tipo = TipoCampo::S;
    int Tamanho = 0;
    QString Rotulo; // empty: the log names the field by its width
    Valor De;
    std::function<void(Registro&)> Bloco;
};

Valor Fixo(const QString& texto);
Valor Fixo(const char* texto);
inline Valor Vazio()
{
    return Fixo(QString());
}
// entao when the value reads igual, else senao.
Valor Quando(Valor valor, const char* igual, const char* entao, const char* senao);
Campo Brancos(int tamanho);
// A field of digits the suite keeps no value for, sent as zeros: never a code read from a row
// (that one is named when NULL, Registro::Campo).
Campo Zeros(int tamanho, const char* rotulo);
// A number of digits the layout takes as zero when there is none (a phone not given): never a
// code (Registro::NumeroOuZero).
Campo NumeroOuZero(int tamanho, const char* rotulo, Valor valor);
// Several fields as one entry of a table.
Campo Juntos(std::vector<Campo> campos);

// Whose the values of the fields that follow are: the row (linha is read as the record is
// written, from the row's own values) and where the user corrects it.
Campo Origem(Valor linha, const QString& onde);

// The window's organ and unit; with the run's context, as the run's entity's.
Campo OrgaoUnidade(const EscolhasGeracao& escolhas);
Campo OrgaoUnidade(const ContextoRotina& contexto);
// The process year and number of the procurement's process text; with licitacao, as the values
// of the procurement it names (LinhaLicitacao).
Campo ProcessoLicitatorio(Valor procLic);
Campo ProcessoLicitatorio(Valor procLic, Valor licitacao);
// How most records begin: the organ and unit, the process year and number.
Campo Processo(const ContextoRotina& contexto, Valor procLic, Valor licitacao);
// The creditor as a log entry names it ("fornecedor 10").
QString LinhaFornecedor(const Field& codif);
// The supplier's document kind and number; DocumentoDoFornecedor as the creditor codif's values.
Campo Documento(Field codTip, Field insmf, Field codif);
Campo DocumentoDoFornecedor(Field codTip, Field insmf, Field codif);

// A part of the supplier's certificate of one kind.
Valor DaCertidao(Certidoes& certidoes, Field codif, const char* tipo, QString Certidao::*parte);
// The supplier's INSS, FGTS and CNDT groups.
Campo Regularidade(Certidoes& certidoes, Field codif);

// The names the entity's address takes in a record, and the kind of its postcode (always its
// digits).
struct RotulosEndereco
{
    const char* Logradouro {};
    const char* Setor {};
    const char* Cidade {};
    const char* Uf {};
    const char* Cep {};
    const char* Fone {};
    const char* Email {};
    TipoCampo TipoCep = TipoCampo::S;
};
// The entity's address where a record asks for a person's: street, district, town, state,
// postcode, phone and e-mail; with the run's context, as the values of the run's entity (the town
// the installation's).
Campo Endereco(const EnderecoEntidade& endereco, const RotulosEndereco& rotulos);
Campo Endereco(
    const ContextoRotina& contexto, const EnderecoEntidade& endereco, const RotulosEndereco& rotulos);

// The columns of a query, resolved once, as the values of a table.
class Colunas
{
public:
    explicit Colunas(Consulta& consulta)
        : m_consulta(&consulta)
    {
    }
    explicit Colunas(ConsultaPorChave& consulta);

    Field Coluna(const char* nome) const;
    // The column's text.
    Valor operator[](const char* nome) const;
    // A date column as dd/MM/yyyy (empty when null).
    Valor Data(const char* nome) const;
    // Only the digits of the column's text.
    Valor Digitos(const char* nome) const;
    // The column's text, padrao when null.
    Valor OuSeNulo(const char* nome, const char* padrao) const;
    // The procurement of the columns NUMLIC and PROCLIC (LinhaLicitacao).
    Valor Licitacao() const;
    // The key of a base row as the file's reconciliation reads it: the columns' values joined
    // by dots ("15.3" of NUMLIC 15 and CODIGO 3).
    Valor ChaveBase(std::initializer_list<const char*> nomes) const;

private:
    Consulta* m_consulta;
};

// The keys chaves gives (blank-separated) as rows of the base table tabela of a file reconciled
// with several tables ("CADLIC:15").
Valor DaTabela(const char* tabela, Valor chaves);

// The item of the query's LOTE and ITEM in the procurement licitacao names ("item 3 do lote 0001
// da licitação ...").
Valor ItemDaLicitacao(const Colunas& colunas, Valor licitacao);
// The lot and item numbers of the query's LOTE and ITEM; with item, as the values of the item it
// names.
Campo LoteItem(const Colunas& colunas);
Campo LoteItem(const Colunas& colunas, Valor item);
// The product description (DISC1) and the unit code (UNIDADE) of the item `item` names, each as
// the values of the register it is kept in.
Campo Produto(const char* rotulo, const Colunas& colunas, Valor item);
Campo UnidadeMedida(const Colunas& colunas, Valor item);
// The quotation of the item that the price survey row of the query (its DTORC) names.
Valor CotacaoDoItem(const Colunas& colunas, Valor item);
// The final result of the query's supplier (CODIF) for the item.
Valor PropostaDoItem(const Colunas& colunas, Valor item);
// A quoted item of a price survey: lot, item, quotation date, description, the unit price of
// the column colunaValor, quantity and unit; with licitacao, each group as the values of the row
// it comes from (the procurement's item, the quotation, the product, the unit of measure).
Campo ItemCotado(const Colunas& colunas, const char* rotuloValor, const char* colunaValor);
Campo ItemCotado(const Colunas& colunas, Valor licitacao, const char* rotuloValor, const char* colunaValor);

// A problem logged against the line about to be written when Falha holds.
struct Verificacao
{
    const char* Arquivo {}; // the file's code in the log ("ABL"); null: the file's name
    const char* Campo {};
    std::function<bool()> Falha {};
    Valor Descricao {};
    Valor Resolver {}; // the hint after the screen, when the check names its row
    // The row the entry names ("processo 000110/17 (código 30)") and the screen that corrects it.
    Valor Linha {};
    QString Onde {};
};

// A row of an item whose supplier is gone from the register (its columns CODIF, the row's own
// code, and CREDOR, the register's key read through an outer join, null): the record goes out
// with the code in place of the document (Documento) and this check names the row: "O <papel> do
// item "<ITEM>" da Licitação "<PROCLIC>"" with what became of it (`destino`).
Verificacao FornecedorAusente(
    const char* arquivo, const Colunas& colunas, const char* papel, const char* destino);

// One kind of record written for each row of a query.
struct Leiaute
{
    std::function<bool()> Se {}; // when set, only for the rows where it holds
    QString Etapa {}; // the progress label set before the record (none when empty)
    std::vector<Verificacao> Verificacoes {};
    QString Tipo {};
    std::vector<Campo> Campos {};
    // The keys of the rows of the file's base table this record sends, blank-separated (the
    // reconciliation of the file names every base row no record reported); none when unset.
    Valor Base {};
};

// A record closing each group of consecutive rows (its values kept from the group's last row).
struct Quebra
{
    Valor Grupo {};
    std::function<void()> Guardar {}; // keeps what Fecho needs of the row
    Leiaute Fecho {};
};

// The rows of one query and what each writes: its records, then the rows of its detail queries.
struct Linhas
{
    Consulta* Principal = nullptr; // the file's main query, opened: one progress step per row
    ConsultaPorChave* PorChave = nullptr; // a detail query, opened: the rows of Chave's key
    std::function<QVariantList()> Chave {};
    QString Etapa {}; // the progress label set once before the rows
    std::optional<Quebra> PorGrupo {};
    std::vector<Leiaute> Registros {};
    std::vector<Linhas> Detalhes {};
};

// Writes the rows of the file's main query and closes the file. Acabamento, when set, finishes
// every record before it is written.
void Escrever(
    ArquivoEmGeracao& arquivo, const Linhas& linhas, const std::function<void(Registro&)>& acabamento = {});

} // namespace licitacao

} // namespace sicom
