#include "generation/CompactacaoRemessa.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Dialogs.h"
#include "core/base/GravacaoSegura.h"
#include "core/base/Relogio.h"
#include "core/base/Zip.h"
#include "generation/ArquivoTextoSicom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace sicom {

namespace {

// The note's second line when the moved archive must stay whatever a later run finds.
const QString kManter = QStringLiteral("MANTER");

void GravarMarcaAnterior(const QString& caminho, const QString& destino, bool manter)
{
    try {
        GravarArquivo(caminho, (manter ? destino + u'\n' + kManter : destino).toUtf8());
    } catch (const ErroGravacao& erro) {
        throw ErroArquivo(erro.Mensagem());
    }
}

const QString kPrefixoComentario = QStringLiteral("SICOM;ENTIDADE=");
// When the archive was made, in the comment: the program's own clock, as the user reads it.
const QString kFormatoGerado = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
const QString kSemDataDeGeracao = QStringLiteral("_SEM_DATA_DE_GERACAO");

QString DataHora(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss"));
}

// base, or base with _2, _3... before ".zip" when a file of that name is there.
QString NomeLivre(const QDir& pasta, const QString& base)
{
    QString destino = base;
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = pasta.filePath(
            QFileInfo(base).completeBaseName() + u'_' + QString::number(n) + QStringLiteral(".zip"));
    return destino;
}

QString Entidade4(int entidade)
{
    return QStringLiteral("%1").arg(entidade, 4, 10, QLatin1Char('0'));
}

// The identification file an archive holds (in any folder, any case); empty when none or unreadable.
QByteArray IdentificacaoDoZip(const QString& arquivoZip)
{
    try {
        for (const EntradaZip& entrada : ListarZip(arquivoZip)) {
            if (entrada.Nome.section(u'/', -1).compare(QStringLiteral("IDE.TXT"), Qt::CaseInsensitive) == 0)
                return LerEntradaZip(arquivoZip, entrada.Nome);
        }
    } catch (const std::runtime_error&) {
    }
    return QByteArray();
}

} // namespace

QString OrigemRemessa::Comentario() const
{
    if (Entidade == 0)
        return QString();
    QString comentario = kPrefixoComentario + Entidade4(Entidade) + QStringLiteral(";ANO=") + Ano
        + QStringLiteral(";MES=") + Mes;
    if (Gerado.isValid())
        comentario += QStringLiteral(";GERADO=") + Gerado.toString(kFormatoGerado);
    return comentario;
}

OrigemRemessa OrigemRemessa::DoComentario(const QString& comentario)
{
    OrigemRemessa origem;
    if (!comentario.startsWith(kPrefixoComentario))
        return origem;
    for (const QString& parte : comentario.split(u';')) {
        const QString valor = parte.section(u'=', 1);
        if (parte.startsWith(QStringLiteral("ENTIDADE=")))
            origem.Entidade = valor.toInt();
        else if (parte.startsWith(QStringLiteral("ANO=")))
            origem.Ano = valor;
        else if (parte.startsWith(QStringLiteral("MES=")))
            origem.Mes = valor;
        else if (parte.startsWith(QStringLiteral("GERADO=")))
            origem.Gerado = QDateTime::fromString(valor, kFormatoGerado);
    }
    return origem;
}

OrigemRemessa OrigemRemessa::DaIdentificacao(const QByteArray& ide, const QHash<int, int>& entidadePorTipo)
{
    OrigemRemessa origem;
    const QByteArray linha = ide.left(ide.indexOf('\n')).trimmed();
    const auto numero = [&](int inicio, int tamanho) {
        bool ok = false;
        const int valor = linha.mid(inicio, tamanho).toInt(&ok);
        return ok && linha.size() >= inicio + tamanho ? valor : -1;
    };
    int tipo = -1;
    if (linha.startsWith("10") && numero(8, 4) > 0 && numero(12, 2) >= 1 && numero(12, 2) <= 12) {
        // "10", municipality, court type, year, month.
        tipo = numero(6, 2);
        origem.Ano = QString::number(numero(8, 4));
        origem.Mes = QString::fromLatin1(linha.mid(12, 2));
    } else if (linha.startsWith("40") && numero(6, 4) > 0) {
        // "40", municipality, budget-law year: the planning remittance is the city hall's (type 1).
        tipo = 1;
        origem.Ano = QString::number(numero(6, 4));
    }
    origem.Entidade = tipo > 0 ? entidadePorTipo.value(tipo) : 0;
    return origem;
}

CompactacaoRemessa::CompactacaoRemessa(std::function<void(const QString& pasta)> aoEscolherArquivo)
    : m_aoEscolherArquivo(std::move(aoEscolherArquivo))
{
}

void CompactacaoRemessa::NovaExecucao()
{
    m_anterior.clear();
    m_anteriorAfastado.clear();
    m_motivoMantido.clear();
    m_avisoMantido.clear();
    m_renomeados.clear();
    m_remessa = OrigemRemessa();
    m_zipou = false;
}

void CompactacaoRemessa::NovaEscrita()
{
    m_documentosProvisorios.clear();
    m_documentosAnexados.clear();
    m_foraDoZip.clear();
    m_zipou = false;
    m_erroZip.clear();
}

// ------------------------------------------------------------------------- the earlier archive

QString CompactacaoRemessa::SufixoMarcaAnterior(qint64 processo)
{
    // "<archive>.<process>.anterior", holding the name it was moved to.
    return u'.' + QString::number(processo) + QStringLiteral(".anterior");
}

QString CompactacaoRemessa::NomeArquivoAnterior(const QString& zip, const QDateTime& modificado)
{
    const QFileInfo info(zip);
    return QDir(info.path())
        .filePath(info.completeBaseName() + QStringLiteral("_ANTERIOR_")
            + modificado.toString(QStringLiteral("yyyyMMdd_HHmmss")) + u'.' + info.suffix());
}

int CompactacaoRemessa::EnviadoPelosRegistros(const QList<OrigemRemessa>& arquivos, const QDate& enviado)
{
    // The court got what was current when the month was sent: the last archive made by then.
    // The register keeps the day only, so an archive made later that same day counts as before.
    int achado = -1;
    if (!enviado.isValid())
        return achado;
    for (int i = 0; i < arquivos.size(); ++i) {
        const QDateTime& gerado = arquivos.at(i).Gerado;
        if (gerado.isValid() && gerado.date() <= enviado
            && (achado < 0 || gerado > arquivos.at(achado).Gerado))
            achado = i;
    }
    return achado;
}

OrigemRemessa CompactacaoRemessa::OrigemDoArquivo(const QString& arquivoZip) const
{
    const OrigemRemessa dele = OrigemRemessa::DoComentario(ComentarioZip(arquivoZip));
    if (dele.Entidade != 0)
        return dele;
    // Zipped by hand or by an earlier program: its IDE.TXT may say whose it is, never when made.
    return OrigemRemessa::DaIdentificacao(IdentificacaoDoZip(arquivoZip), m_remessa.EntidadePorTipo);
}

bool CompactacaoRemessa::DestaRemessa(const OrigemRemessa& origem) const
{
    return origem.Entidade != 0 && origem.Entidade == m_remessa.Entidade && origem.Ano == m_remessa.Ano
        && origem.Mes == m_remessa.Mes;
}

QString CompactacaoRemessa::NomearArquivosMantidos(const QDir& pasta, const QString& nome)
{
    if (!m_remessa.Enviado.isValid())
        return QString();
    const QString atual = nome + QStringLiteral(".zip");
    const QString prefixoEnviado = nome + QStringLiteral("_ENVIADO_");
    const QString diaEnvio = m_remessa.Enviado.toString(QStringLiteral("dd/MM/yyyy"));
    QStringList nomes;
    QList<OrigemRemessa> origens;
    for (const QString& arquivo :
        pasta.entryList({ atual, nome + QStringLiteral("_*.zip") }, QDir::Files, QDir::Name)) {
        const OrigemRemessa origem = OrigemDoArquivo(pasta.filePath(arquivo));
        if (DestaRemessa(origem)) {
            nomes << arquivo;
            origens << origem;
        }
    }
    const int enviado = EnviadoPelosRegistros(origens, m_remessa.Enviado);
    const auto renomear = [&](const QString& arquivo, const QString& base, const QString& porQue) {
        const QString destino = NomeLivre(pasta, base);
        if (!QFile::rename(pasta.filePath(arquivo), destino))
            throw ErroArquivo(
                QStringLiteral("Não foi possível renomear o arquivo \"%1\" de uma geração anterior. "
                               "Verifique se ele está aberto em outro programa ou se há "
                               "permissão de gravação na pasta.")
                    .arg(QDir::toNativeSeparators(pasta.filePath(arquivo))));
        m_renomeados << QStringLiteral("\"%1\" passou a se chamar \"%2\": %3")
                            .arg(arquivo, QFileInfo(destino).fileName(), porQue);
    };
    // Those called sent that were not give the name up first: the sent one may take it.
    for (int i = 0; i < nomes.size(); ++i) {
        const QString& arquivo = nomes.at(i);
        if (i == enviado || arquivo.compare(atual, Qt::CaseInsensitive) == 0
            || !arquivo.startsWith(prefixoEnviado, Qt::CaseInsensitive))
            continue;
        const QDateTime& gerado = origens.at(i).Gerado;
        if (gerado.isValid())
            renomear(arquivo, NomeArquivoAnterior(pasta.filePath(atual), gerado),
                QStringLiteral(
                    "não é o enviado ao TCE em %1, pelo registro deste programa: foi gerado em %2, %3")
                    .arg(diaEnvio, DataHora(gerado),
                        gerado.date() > m_remessa.Enviado
                            ? QStringLiteral("depois do envio")
                            : QStringLiteral(
                                "e outro arquivo do mês foi gerado depois dele e antes do envio")));
        else
            renomear(arquivo, pasta.filePath(nome + kSemDataDeGeracao + QStringLiteral(".zip")),
                QStringLiteral(
                    "não diz quando foi gerado (não tem o registro deste programa) e por isso não pode "
                    "ser dado como o enviado ao TCE em %1")
                    .arg(diaEnvio));
    }
    // The one under the month's name is AfastarAnterior's.
    if (enviado >= 0 && nomes.at(enviado).compare(atual, Qt::CaseInsensitive) != 0
        && !nomes.at(enviado).startsWith(prefixoEnviado, Qt::CaseInsensitive))
        renomear(nomes.at(enviado),
            pasta.filePath(prefixoEnviado + m_remessa.Enviado.toString(QStringLiteral("yyyyMMdd"))
                + QStringLiteral(".zip")),
            QStringLiteral(
                "é o enviado ao TCE em %1, pelo registro deste programa: foi gerado em %2, o último "
                "antes do envio")
                .arg(diaEnvio, DataHora(origens.at(enviado).Gerado)));
    return enviado < 0 ? QString() : nomes.at(enviado);
}

void CompactacaoRemessa::AfastarAnterior(const QString& pastaAnexo, const QString& nome)
{
    // An archive left by an earlier run must not sit next to this run's texts looking current,
    // whatever becomes of this run (a failure, a kill, a zip that cannot be made).
    const QDir pasta(pastaAnexo);
    const QString enviado = NomearArquivosMantidos(pasta, nome);
    const QStringList antigos = pasta.entryList({ nome + QStringLiteral(".zip") }, QDir::Files);
    for (const QString& antigo : antigos) {
        const QString origem = pasta.filePath(antigo);
        const QFileInfo info(origem);
        // What the archive may be that this run must not drop: another entity's remittance (the
        // name carries only the month), or the one sent to the court.
        const OrigemRemessa dele = OrigemDoArquivo(origem);
        QString base;
        m_motivoMantido.clear();
        if (dele.Entidade == 0) {
            // Zipped by hand or by an earlier program, and nothing in it says whose it is.
            base = pasta.filePath(info.completeBaseName() + QStringLiteral("_ENTIDADE_DESCONHECIDA.zip"));
            m_motivoMantido = QStringLiteral(
                "não diz de que entidade é (não tem o comentário deste programa nem um IDE.TXT que a "
                "identifique)");
        } else if ((dele.Entidade != m_remessa.Entidade || dele.Ano != m_remessa.Ano)) {
            const QString entidade = Entidade4(dele.Entidade);
            base = pasta.filePath(info.completeBaseName() + QStringLiteral("_ENTIDADE_") + entidade + u'_'
                + dele.Ano + QStringLiteral(".zip"));
            m_motivoMantido = QStringLiteral("é da remessa da entidade %1 de %2").arg(entidade, dele.Ano);
        } else if (m_remessa.Enviado.isValid() && antigo == enviado) {
            // What this program made last before the day the month was sent; the file's own date
            // (a copy, a restore, a clock) tells nothing.
            base = pasta.filePath(info.completeBaseName() + QStringLiteral("_ENVIADO_")
                + m_remessa.Enviado.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".zip"));
            m_motivoMantido
                = QStringLiteral("é o enviado ao TCE em %1 (registrado em \"Controle de Envios\"): "
                                 "foi gerado por este programa em %2, o último antes do envio")
                      .arg(m_remessa.Enviado.toString(QStringLiteral("dd/MM/yyyy")), DataHora(dele.Gerado));
        } else if (m_remessa.Enviado.isValid() && !dele.Gerado.isValid()) {
            base = pasta.filePath(info.completeBaseName() + kSemDataDeGeracao + QStringLiteral(".zip"));
            m_motivoMantido
                = QStringLiteral("não diz quando foi gerado (não tem o registro deste programa), e o mês "
                                 "está registrado como enviado ao TCE em %1 (\"Controle de Envios\"): "
                                 "pode ser ou não o arquivo enviado")
                      .arg(m_remessa.Enviado.toString(QStringLiteral("dd/MM/yyyy")));
        } else {
            base = NomeArquivoAnterior(origem, info.lastModified());
        }
        const QString destino = NomeLivre(pasta, base);
        // Written first: a run killed from here on leaves the way back to the next run.
        m_marcaAnterior = origem + SufixoMarcaAnterior(QCoreApplication::applicationPid());
        GravarMarcaAnterior(m_marcaAnterior, QFileInfo(destino).fileName(), !m_motivoMantido.isEmpty());
        if (!QFile::rename(origem, destino))
            throw ErroArquivo(
                QStringLiteral("Não foi possível renomear o arquivo \"%1\" de uma geração anterior. "
                               "Verifique se ele está aberto em outro programa ou se há "
                               "permissão de gravação na pasta.")
                    .arg(QDir::toNativeSeparators(origem)));
        m_anterior = origem;
        m_anteriorAfastado = destino;
    }
}

bool CompactacaoRemessa::RestaurarAnterior()
{
    // The archive this run moved aside goes back under its name (none was made in its place).
    if (m_anteriorAfastado.isEmpty() || QFileInfo::exists(m_anterior)
        || !QFile::rename(m_anteriorAfastado, m_anterior))
        return false;
    m_anteriorAfastado.clear();
    return true;
}

QString CompactacaoRemessa::ArrumarAoFim()
{
    // The run ended (whatever way): nothing is left for a later run to put back.
    if (!m_marcaAnterior.isEmpty())
        QFile::remove(std::exchange(m_marcaAnterior, QString()));
    QString guardado;
    if (!m_anteriorAfastado.isEmpty()) {
        // A new archive replaces it, as a new archive always did, unless it is what must stay.
        if (!ArquivoNovoExiste())
            guardado = QFileInfo(m_anteriorAfastado).fileName();
        else if (m_motivoMantido.isEmpty())
            QFile::remove(m_anteriorAfastado);
        else
            m_avisoMantido = QStringLiteral("O arquivo \"%1\" que estava na pasta %2 e não foi substituído: "
                                            "foi mantido como \"%3\". O arquivo desta geração é \"%1\".")
                                 .arg(QFileInfo(m_anterior).fileName(), m_motivoMantido,
                                     QFileInfo(m_anteriorAfastado).fileName());
        m_anterior.clear();
        m_anteriorAfastado.clear();
    }
    if (!m_renomeados.isEmpty()) {
        if (!m_avisoMantido.isEmpty())
            m_avisoMantido += QStringLiteral("\r\r");
        m_avisoMantido
            += QStringLiteral("Arquivos deste mês que estavam na pasta foram renomeados pelo registro deste "
                              "programa de quando cada um foi gerado:\r\r- ")
            + std::exchange(m_renomeados, QStringList()).join(QStringLiteral(";\r- ")) + u'.';
    }
    return guardado;
}

QString CompactacaoRemessa::NomeAnterior() const
{
    return QFileInfo(m_anterior).fileName();
}

QString CompactacaoRemessa::ArrumarGeracaoAbandonada(
    const QString& pastaSaida, qint64 processo, const QString& computador)
{
    QStringList apagados;
    QStringList feitos;
    // Whatever it was writing when it died, each kind named for its process: partial text files,
    // the archive (ours and the zip library's own temporary file) and side files.
    QStringList incompletos = MascarasTemporariosZip(processo);
    incompletos << u'*' + ArquivoTextoSicom::SufixoTemporario(processo) << MascaraTemporarios(processo);
    for (const QString& anexo : { QString(), QStringLiteral("BALANCETE"), QStringLiteral("PPA_LDO_LOA") }) {
        QDir pasta(QDir(pastaSaida).filePath(anexo));
        if (!pasta.exists())
            continue;
        for (const QString& parcial : pasta.entryList(incompletos, QDir::Files | QDir::Hidden))
            if (QFile::remove(pasta.filePath(parcial)))
                apagados << parcial;
        if (anexo.isEmpty())
            continue; // the output folder holds no archive
        const QString sufixo = SufixoMarcaAnterior(processo);
        for (const QString& marca : pasta.entryList({ u'*' + sufixo }, QDir::Files)) {
            QFile leitura(pasta.filePath(marca));
            const QStringList nota = leitura.open(QIODevice::ReadOnly)
                ? QString::fromUtf8(leitura.readAll()).split(u'\n')
                : QStringList();
            leitura.close();
            const QString afastado = QFileInfo(nota.value(0).trimmed()).fileName();
            const bool manter = nota.value(1).trimmed() == kManter;
            const QString original = marca.chopped(sufixo.size());
            if (!afastado.isEmpty() && pasta.exists(afastado)) {
                if (!pasta.exists(original) && pasta.rename(afastado, original))
                    feitos << QStringLiteral(
                        "o arquivo \"%1\", de antes dessa geração, voltou ao seu nome (estava "
                        "como \"%2\");")
                                  .arg(original, afastado);
                else if (pasta.exists(original) && manter)
                    feitos << QStringLiteral("o arquivo \"%1\", de antes dessa geração, foi mantido com esse "
                                             "nome ao lado do arquivo \"%2\" mais novo;")
                                  .arg(afastado, original);
                else if (pasta.exists(original) && pasta.remove(afastado))
                    feitos << QStringLiteral(
                        "o arquivo \"%1\", de antes dessa geração, foi apagado: já existe um "
                        "arquivo \"%2\" mais novo;")
                                  .arg(afastado, original);
            }
            pasta.remove(marca);
        }
    }
    if (!apagados.isEmpty())
        feitos.prepend(QStringLiteral("foram apagados os arquivos incompletos que ela deixou: %1;")
                           .arg(apagados.join(QStringLiteral(", "))));
    // The side files (the key store, the error log) are saved beside the program, on the computer
    // that ran it: a run of this computer left its half-written ones there.
    if (computador.isEmpty()) {
        QStringList auxiliares;
        const QDir pasta(PastaArquivosAuxiliares());
        for (const QString& parcial :
            pasta.entryList({ MascaraTemporarios(processo) }, QDir::Files | QDir::Hidden))
            if (QFile::remove(pasta.filePath(parcial)))
                auxiliares << parcial;
        if (!auxiliares.isEmpty())
            feitos.append(
                QStringLiteral("foram apagados os arquivos auxiliares incompletos que ela deixou na "
                               "pasta %1: %2;")
                    .arg(QDir::toNativeSeparators(pasta.absolutePath()),
                        auxiliares.join(QStringLiteral(", "))));
    }
    if (feitos.isEmpty())
        return QString();
    feitos.last().chop(1);
    const QString qual = computador.isEmpty()
        ? QStringLiteral("o processo %1 deste computador não está mais em execução").arg(processo)
        : QStringLiteral("a do computador %1, processo %2, cujo bloqueio foi removido")
              .arg(computador)
              .arg(processo);
    return QStringLiteral("Uma geração anterior nesta pasta foi interrompida sem terminar (%1). O que ela "
                          "deixou foi arrumado:\r\r- ")
               .arg(qual)
        + feitos.join(QStringLiteral("\r- ")) + u'.';
}

// ------------------------------------------------------------------------- the archive of this run

QString CompactacaoRemessa::SetNewZipFile(const QString& nome, bool novoArquivo)
{
    QString arquivo = nome;
    if (!arquivo.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".zip");
    if (novoArquivo && QFileInfo::exists(arquivo)) {
        if (!dialogs().Question(QStringLiteral("Confirmação"),
                QStringLiteral("Substituir Arquivo Existente: ") + arquivo + u'?'))
            return m_nomeZip;
        QFile::remove(arquivo);
    }
    m_nomeZip = arquivo;
    if (m_aoEscolherArquivo)
        m_aoEscolherArquivo(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()));
    return m_nomeZip;
}

bool CompactacaoRemessa::Zipar(const QString& pastaAnexo, const QString& nome, const QStringList& gravados,
    const std::function<void()>& aCada)
{
    m_zipou = false;
    m_erroZip.clear();
    m_nomeZip.clear();
    const QDir pasta(pastaAnexo);
    // An older archive of this name (any case) goes first: after a failure none may be left
    // that looks like this run's.
    for (const QString& antigo : pasta.entryList({ nome + QStringLiteral(".zip") }, QDir::Files))
        if (!QFile::remove(pasta.filePath(antigo))) {
            m_erroZip = QStringLiteral("Não foi possível apagar ") + pasta.filePath(antigo);
            return false;
        }
    const QString desejado = pasta.filePath(nome) + QStringLiteral(".zip");
    if (SetNewZipFile(pasta.filePath(nome), true) != desejado) {
        m_erroZip = QStringLiteral("Arquivo existente mantido: ") + desejado;
        return false;
    }
    const QStringList arquivos = ArquivosDaRemessa(pastaAnexo, gravados);
    if (arquivos.isEmpty()) {
        m_erroZip = QStringLiteral("Nenhum arquivo foi gravado por completo nesta geração.");
        return false;
    }
    // The comment says whose the archive is and when this program made it: what later tells the
    // archive sent to the court from the others of its month.
    OrigemRemessa feita = m_remessa;
    feita.Gerado = Agora();
    const ResultadoZip resultado = ZiparArquivos(arquivos, desejado, aCada, feita.Comentario());
    m_erroZip = resultado.Erro;
    if (resultado.Sucesso)
        AnotarArquivosForaDoZip(pastaAnexo, resultado.Arquivos);
    m_zipou = resultado.Sucesso;
    return resultado.Sucesso;
}

bool CompactacaoRemessa::ArquivoNovoExiste() const
{
    return m_zipou && !m_nomeZip.isEmpty() && QFileInfo::exists(m_nomeZip);
}

QStringList CompactacaoRemessa::ArquivosDaRemessa(
    const QString& pastaAnexo, const QStringList& gravados) const
{
    // Only what this run wrote whole and the documents its files refer to: a text file left in
    // the folder by another month's run (stopped, failed, or unzipped) would travel as this
    // month's.
    const QDir pasta(pastaAnexo);
    QStringList arquivos;
    for (const QString& nome : gravados)
        arquivos << pasta.absoluteFilePath(nome);
    for (const QString& documento : m_documentosAnexados)
        if (QFileInfo(documento).isFile())
            arquivos << documento;
    arquivos.removeDuplicates();
    std::stable_sort(arquivos.begin(), arquivos.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });
    return arquivos;
}

void CompactacaoRemessa::AnotarArquivosForaDoZip(const QString& pastaAnexo, const QStringList& noZip)
{
    const QSet<QString> incluidos(noZip.cbegin(), noZip.cend());
    const QDir pasta(pastaAnexo);
    for (const QString& arquivo : ArquivosDaPasta(pastaAnexo, { QStringLiteral("*.TXT") }))
        if (!incluidos.contains(QFileInfo(arquivo).absoluteFilePath()))
            m_foraDoZip << QDir::toNativeSeparators(pasta.relativeFilePath(arquivo));
}

QString CompactacaoRemessa::TextoArquivosForaDoZip() const
{
    if (m_foraDoZip.isEmpty())
        return QString();
    return QStringLiteral("\r\rArquivos da pasta que não foram gravados por esta geração e ficaram fora do "
                          "arquivo compactado \"%1\": %2. Apague-os ou mova-os para que não sejam "
                          "confundidos com esta remessa.")
        .arg(QFileInfo(m_nomeZip).fileName(), m_foraDoZip.join(QStringLiteral(", ")));
}

// ------------------------------------------------------------------------- documents

void CompactacaoRemessa::RegistrarDocumentoProvisorio(const QString& caminho)
{
    m_documentosProvisorios.append(caminho);
    AnexarDocumento(caminho);
}

void CompactacaoRemessa::AnexarDocumento(const QString& caminho)
{
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    if (!m_documentosAnexados.contains(absoluto))
        m_documentosAnexados.append(absoluto);
}

void CompactacaoRemessa::ApagarDocumentosProvisorios()
{
    for (const QString& documento : std::as_const(m_documentosProvisorios))
        QFile::remove(documento);
}

} // namespace sicom
