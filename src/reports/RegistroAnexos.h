#pragma once

// The annex reports the catalogue opens, by the class name its entries give. Each report
// registers itself once (one line in RegistrarRelatoriosAnexos); an entry whose report is not
// registered tells the user that the report is not available yet.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace sicom {

class TFrmAnexos;

// What a report receives when the catalogue prints it: the catalogue, whose public fields hold
// the choices; the month (1 to 12) or bimester (1 to 6) where its list gives one, else 0; the
// selection window still open when the entry asks for one first (contract or procurement
// range), else null.
struct PedidoAnexo
{
    TFrmAnexos& catalogo;
    int tag = 0;
    QDialog* selecao = nullptr;
};

// Runs the report's queries and shows its preview (RBPrint).
using ImpressaoAnexo = std::function<void(const PedidoAnexo& pedido)>;

void RegistrarRelatorioAnexo(const QString& classe, ImpressaoAnexo impressao);
ImpressaoAnexo RelatorioAnexo(const QString& classe); // empty when not registered
void LimparRelatoriosAnexos(); // tests

// Registers every annex report built so far (called once by the program).
void RegistrarRelatoriosAnexos();

} // namespace sicom
