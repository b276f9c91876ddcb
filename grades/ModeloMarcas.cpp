#include "ModeloMarcas.h"

#include "NotaDigitada.h"

#include <QBrush>
#include <QFont>

ModeloMarcas::ModeloMarcas(const QList<Coluna> &colunas, const QList<int> &somados, QObject *pai)
    : QAbstractTableModel(pai), m_colunas(colunas), m_somados(somados)
{
}

void ModeloMarcas::carrega(const QList<Linha> &linhas)
{
    beginResetModel();
    m_linhas = m_lidas = linhas;
    endResetModel();
}

qint64 ModeloMarcas::soma(int linha) const
{
    qint64 s = 0;
    for (int i : m_somados)
        s += m_linhas[linha].valores.value(i).value_or(0);
    return s;
}

int ModeloMarcas::colunaDe(const QString &titulo) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].titulo == titulo)
            return i;
    return -1;
}

int ModeloMarcas::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }
int ModeloMarcas::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(m_colunas.size()); }

QVariant ModeloMarcas::data(const QModelIndex &i, int papel) const
{
    if (!i.isValid() || i.row() >= m_linhas.size())
        return {};
    const Linha &l = m_linhas[i.row()];
    const Coluna &c = m_colunas[i.column()];
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (c.tipo) {
        case Coluna::Codigo: return l.codigo;
        case Coluna::Nome: return l.nome;
        case Coluna::Soma: return NotaDigitada::mostra(std::optional<qint64>(soma(i.row())));
        case Coluna::Nota:
            return papel == Qt::EditRole ? NotaDigitada::paraEdicao(l.valores.value(c.indice))
                                         : NotaDigitada::mostra(l.valores.value(c.indice));
        }
        break;
    case Qt::TextAlignmentRole:
        if (c.tipo == Coluna::Nota || c.tipo == Coluna::Soma)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Qt::BackgroundRole:
        if (c.cor.isValid())
            return QBrush(c.cor);
        break;
    case Qt::ForegroundRole:
        if (c.tipo == Coluna::Soma && corSoma) {
            const QColor cor = corSoma(soma(i.row()));
            if (cor.isValid())
                return QBrush(cor);
        }
        break;
    case Qt::FontRole:
        if (c.tipo == Coluna::Soma && negritoSoma) {
            QFont f;
            f.setBold(true);
            return f;
        }
        break;
    default: break;
    }
    return {};
}

bool ModeloMarcas::setData(const QModelIndex &i, const QVariant &valor, int papel)
{
    if (!i.isValid() || papel != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable))
        return false;
    const NotaDigitada::Leitura r = NotaDigitada::nota(valor.toString());
    if (!r.aceita) {
        emit recusado(r.mensagem);
        return false;
    }
    const int indice = m_colunas[i.column()].indice;
    auto &valores = m_linhas[i.row()].valores;
    while (valores.size() <= indice)
        valores << std::nullopt;
    valores[indice] = r.centesimos;
    emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
    emit alterado();
    return true;
}

QVariant ModeloMarcas::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_colunas.size())
        return m_colunas[secao].titulo;
    return QAbstractTableModel::headerData(secao, o, papel);
}

Qt::ItemFlags ModeloMarcas::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.isValid() && !m_somenteLeitura && m_colunas[i.column()].tipo == Coluna::Nota)
        f |= Qt::ItemIsEditable;
    return f;
}
