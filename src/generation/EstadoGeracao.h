#pragma once

#include <QString>
#include <QVector>

namespace sicom {

enum class Anexo { I, II };

// One line of the window's file check list CheckTXT ("REC   - ARQUIVO DAS RECEITAS").
struct ItemListaArquivos
{
    QString Texto;
    bool Marcado = true;
    bool Habilitado = true;
};

// The state one generation run shares among the run, the writer, the error log, the
// validators and every file routine. The generation window owns one and hands it to the
// engine; each run sets it again. Names are those the file routines use.
class EstadoGeracao
{
public:
    // --- the remittance
    Anexo TipoAnexo = Anexo::II;
    QString Exerc; // accounting year, 4 digits
    QString Mes; // 2 digits; empty for Annex I
    QString MesAno; // Mes + last two digits of Exerc
    QString DataINI, DataFIM; // dd/mm/yyyy
    QString VarDataINI, VarDataFIM; // dd.mm.yyyy
    QString CodENTIDADE; // entity code without leading zeros
    QString CodMunic; // municipality's court code
    // Bank accounts use their court-specific fields (CADCLI CONTATCE, read as a flag when the run
    // reads the municipality: a bool, so that no file compares the stored text itself).
    bool ContaTce = false;
    QString LOGNOMEEMP;
    QString TIPOGERACAO;

    // --- folders (local paths)
    QString PastaSaida; // output folder chosen in the window
    QString PathTXT; // annex folder: PastaSaida + "PPA_LDO_LOA" or "BALANCETE"
    QString ArqZIP; // "PPA_LDO_LOA" or "BALANCETE_" + Mes
    QString PastaTabelasTce; // court reference files (path code "TD")
    QString PastaDados; // the year's data folder (path code "D"), holds TIPO_ORGAO.XML

    // --- the window's file list
    QVector<ItemListaArquivos> CheckTXT;
    bool CheckBoxTXT = true; // "Marcar/Desmarcar Todos."

    // --- the file being written
    QString NomeARQ;
    QString Arq; // NomeARQ + ".TXT"
    QString DescrREG;
    int Seq = 1;
    int QtdLinha = 0;
    QString VsLinha;

    // --- error counters and flags
    int QtdErros = 0;
    QString TipoERRO;
    int ErrosGeral = 0;
    int ErroIgnorado = 0;
    bool Advertencia = false;
    bool Fechar = false; // stop flag: every later file is skipped
    bool FezAMP = false;

    // --- the last normalised bank account
    QString VarTipoConta, VarBanco, VarAgencia, VarContaCor, VarDigVerif;

    // --- client switches (CADCLI)
    bool vbCheckZipar = false;
    bool vbCheckGerarPlanoConta = false;
    bool vbCheckDotacao = false;
    bool vbCheckFazReg93 = false;
    bool vbCheckGerarLicitacao = false;
    bool vbCheckFornecedorContrato = false;
    int ComboDescrExtra = 0;

    // --- scratch kept between steps of some file routines
    QString VsSelect;

    // Resets what a run resets at its start (counters of the log, FezAMP).
    void IniciarContadores();
    // Resets what Criar_Arquivo resets for each file.
    void IniciarArquivo();
    // Full path of a file of the annex folder.
    QString CaminhoNoAnexo(const QString& nomeArquivo) const;
};

} // namespace sicom
