#pragma once

// The small look-ups the settings windows share: the year in use, the entities, a name by its
// code.

#include "core/ui/DeclaracaoCampo.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

class QComboBox;
class QDialog;

namespace sicom {

// Whether the year in use is the database's year (CADCLI.MEXER), for the settings that hold for
// that year only; when it is not, says so and closes janela once control is back in the event loop.
bool NoExercicioDoBanco(QDialog* janela);

// Which entry of an entity combo is chosen after filling it.
enum class EntidadeInicial {
    Nenhuma, // nothing chosen: the user must pick one
    UltimaExecucao, // the entity of the last generation run (COMBOTIPOENT of TCEMSPARAM.INI)
};
// "0000 - NOME" entries of every entity, in code order, each with its code as the item's data.
void PreencherEntidades(QComboBox* combo, EntidadeInicial inicial = EntidadeInicial::Nenhuma);
// The entity code of an entity combo; none when nothing is chosen.
std::optional<int> EntidadeEscolhida(const QComboBox* combo);

// The first column of the one row that sql (one bound code) gives, or none without a row.
std::optional<QString> TextoDoCodigo(const QString& sql, qint64 codigo);
// The first column of the first row that sql gives with these bound values, or none.
std::optional<QString> TextoDaConsulta(const QString& sql, const QVariantList& valores);
// The name of an entity by its code, or none.
std::optional<QString> NomeEntidade(qint64 codigo);
// A field of an entity's code: one that names no entity is refused on saving.
DeclaracaoCampo CampoEntidade(const QString& rotulo);

} // namespace sicom
