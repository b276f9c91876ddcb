#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <functional>
#include <optional>

// A grid of students with a few marks each (grade components, remote-teaching marks): the
// code and name, the mark columns and the sum of some of them. Typed marks are checked in the
// cell (a refused one keeps the old value, the message goes out by 'recusado'); an empty cell
// is an empty mark, 0 is 0. Rows remember what they held when read, so a save writes only
// what changed and a close can ask about what was not saved.
class ModeloMarcas : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Coluna
    {
        QString titulo;
        enum Tipo { Codigo, Nome, Nota, Soma } tipo = Nota;
        int indice = -1;   // Nota: index in Linha::valores
        QColor cor;        // background (invalid: none)
    };
    struct Linha
    {
        QString codigo, nome;
        QList<std::optional<qint64>> valores;   // hundredths
        bool operator==(const Linha &o) const = default;
    };

    ModeloMarcas(const QList<Coluna> &colunas, const QList<int> &somados, QObject *pai = nullptr);

    void carrega(const QList<Linha> &linhas);
    void limpa() { carrega({}); }
    const QList<Linha> &linhas() const { return m_linhas; }
    const QList<Linha> &lidas() const { return m_lidas; }
    bool temAlteracoes() const { return m_linhas != m_lidas; }
    void confirmaTodas() { m_lidas = m_linhas; }
    // The sum of the summed values that hold one (0 when none).
    qint64 soma(int linha) const;
    void setSomenteLeitura(bool s) { m_somenteLeitura = s; }
    int colunaDe(const QString &titulo) const;
    // Colour of a sum's text (invalid: the grid's own).
    std::function<QColor(qint64)> corSoma;
    bool negritoSoma = false;

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &i, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &i, const QVariant &valor, int papel = Qt::EditRole) override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;

signals:
    void recusado(const QString &mensagem);
    void alterado();

private:
    QList<Coluna> m_colunas;
    QList<int> m_somados;
    QList<Linha> m_linhas, m_lidas;
    bool m_somenteLeitura = false;
};
