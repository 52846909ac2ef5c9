#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QVector>

#include <functional>

class QPainter;

namespace sicom {

// A numbered list of square pictures of one size, as the windows' buttons take them by index.
// Pictures are drawn on first use and kept.
class TImageList : public QObject
{
public:
    using Desenho = std::function<QPixmap(int index, int tamanho)>;

    TImageList(const QString& nome, int tamanho, int quantidade, Desenho desenho, QObject* parent = nullptr);

    int Count() const { return m_imagens.size(); }
    int Size() const { return m_tamanho; }
    QPixmap Pixmap(int index) const; // null when the index is outside the list
    QIcon Icon(int index) const;
    // Lists whose odd pictures are the faded twins of the even ones give them to disabled buttons.
    void SetGemeasDesabilitadas(bool on) { m_gemeasDesabilitadas = on; }
    void Draw(QPainter& painter, int x, int y, int index) const;

private:
    int m_tamanho;
    Desenho m_desenho;
    mutable QVector<QPixmap> m_imagens;
    bool m_gemeasDesabilitadas = false;
};

} // namespace sicom
