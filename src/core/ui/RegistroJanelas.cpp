/*
 * Keeps the window factories and the error-log viewer in one function-local static registry, with
 * the factories keyed by class name. Registering a name again replaces its factory, and
 * QHash::value returns an empty std::function for a name that was never registered.
 */
#include "core/ui/RegistroJanelas.h"

#include <QHash>

namespace sicom {

namespace {

struct Registro
{
    QHash<QString, FabricaJanelaMdi> mdi;
    QHash<QString, FabricaJanelaModal> modal;
    VisualizadorLogErros logErros;
};

Registro& registro()
{
    static Registro instancia;
    return instancia;
}

} // namespace

void RegistrarJanelaMdi(const QString& classe, FabricaJanelaMdi fabrica)
{
    registro().mdi.insert(classe, std::move(fabrica));
}

void RegistrarJanelaModal(const QString& classe, FabricaJanelaModal fabrica)
{
    registro().modal.insert(classe, std::move(fabrica));
}

void RegistrarVisualizadorLogErros(VisualizadorLogErros visualizador)
{
    registro().logErros = std::move(visualizador);
}

FabricaJanelaMdi FabricaMdi(const QString& classe)
{
    return registro().mdi.value(classe);
}

FabricaJanelaModal FabricaModal(const QString& classe)
{
    return registro().modal.value(classe);
}

VisualizadorLogErros VisualizadorLog()
{
    return registro().logErros;
}

void LimparRegistroJanelas()
{
    // Assigning a fresh Registro empties both hashes and the viewer.
    registro() = Registro();
}

} // namespace sicom
