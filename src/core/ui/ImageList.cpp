/*
 * Holds a fixed number of picture slots, filled on first request by the drawing function given at
 * construction. Icon and Draw both go through Pixmap, so they share each cached picture.
 */
#include "core/ui/ImageList.h"

#include <QPainter>

namespace sicom {

TImageList::TImageList(const QString& nome, int tamanho, int quantidade, Desenho desenho, QObject* parent)
    : QObject(parent)
    , m_tamanho(tamanho)
    , m_desenho(std::move(desenho))
    , m_imagens(quantidade)
{
    setObjectName(nome);
}

QPixmap TImageList::Pixmap(int index) const
{
    if (index < 0 || index >= m_imagens.size())
        return QPixmap();
    // This references the mutable cache, so a drawn picture is kept; a drawing that returns null
    // is tried again on each call.
    QPixmap& imagem = m_imagens[index];
    if (imagem.isNull())
        imagem = m_desenho(index, m_tamanho);
    return imagem;
}

QIcon TImageList::Icon(int index) const
{
    const QPixmap imagem = Pixmap(index);
    if (imagem.isNull())
        return QIcon();
    QIcon icone(imagem);
    // Only an even index takes a twin: index 4 gets picture 5 when disabled, and an even last
    // index gets none.
    if (m_gemeasDesabilitadas && index % 2 == 0 && index + 1 < m_imagens.size())
        icone.addPixmap(Pixmap(index + 1), QIcon::Disabled);
    return icone;
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const
{
    const QPixmap imagem = Pixmap(index);
    if (!imagem.isNull())
        painter.drawPixmap(x, y, imagem);
}

} // namespace sicom
