#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace sicom {

// The rows of a file's base that its records reported, by each row's key as reported, with what
// the reconciliation met of each row in the base. Most keys are a table's integer key ("48213"):
// those are kept by their number, which hashes and compares far faster than text over a month
// of the largest table's rows; any other key ("RECEIT:1234", "12.3", "007") by its text.
class ChavesDaBase
{
public:
    struct Linha
    {
        double valor = 0; // the amount the records of this row alone gave it
        double valorNaBase = 0; // the base's amount of the row (the reconciliation's)
        int parte = -1; // the part of the base the row was met in; -1: not met (the reconciliation's)
        bool comValor = false; // a record of this row alone gave its amount
        bool emGrupo = false; // a record of several rows gave their amount together
        bool valorNaBaseLido = false; // the base gave the row an amount (the reconciliation's)
        bool nomeada = false; // the reconciliation named the row already (the reconciliation's)
    };

    // A key as the entries hold it: its number, or its text.
    struct Chave
    {
        qint64 numero = 0;
        const QString* texto = nullptr;
        QString Texto() const { return texto ? *texto : QString::number(numero); }
    };

    // The key's entry, made when new. The key is read without its blanks at either end.
    Linha& Anotar(const QString& chave)
    {
        if (const std::optional<qint64> numero = Numero(chave))
            return m_numeros[*numero];
        return m_textos[chave.trimmed()];
    }
    // The key's entry, or null.
    Linha* Achar(const QString& chave)
    {
        if (const std::optional<qint64> numero = Numero(chave)) {
            const auto achada = m_numeros.find(*numero);
            return achada == m_numeros.end() ? nullptr : &*achada;
        }
        const auto achada = m_textos.find(chave.trimmed());
        return achada == m_textos.end() ? nullptr : &*achada;
    }
    const Linha* Achar(const QString& chave) const { return const_cast<ChavesDaBase*>(this)->Achar(chave); }
    bool Contem(const QString& chave) const { return Achar(chave) != nullptr; }
    qsizetype Tamanho() const { return m_numeros.size() + m_textos.size(); }
    void Limpar()
    {
        m_numeros.clear();
        m_textos.clear();
    }
    // Visits every entry with its key (whose text is made only when the visitor asks for it).
    template <typename Visitante> void ParaCada(Visitante&& visitar) const
    {
        for (auto i = m_numeros.cbegin(); i != m_numeros.cend(); ++i)
            visitar(Chave { i.key(), nullptr }, i.value());
        for (auto i = m_textos.cbegin(); i != m_textos.cend(); ++i)
            visitar(Chave { 0, &i.key() }, i.value());
    }
    // The keys as text.
    QSet<QString> Textos() const
    {
        QSet<QString> textos;
        textos.reserve(Tamanho());
        ParaCada([&](const Chave& chave, const Linha&) { textos.insert(chave.Texto()); });
        return textos;
    }

private:
    // The key's number when its text is the number's own writing (no sign, no leading zero, no
    // more digits than fit), so that the number gives back the same text.
    static std::optional<qint64> Numero(QStringView chave)
    {
        chave = chave.trimmed();
        if (chave.isEmpty() || chave.size() > 18 || (chave.size() > 1 && chave.front() == u'0'))
            return std::nullopt;
        qint64 numero = 0;
        for (const QChar c : chave) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            numero = numero * 10 + (c.unicode() - u'0');
        }
        return numero;
    }

    QHash<qint64, Linha> m_numeros;
    QHash<QString, Linha> m_textos;
};

} // namespace sicom
