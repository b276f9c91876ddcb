#pragma once
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <functional>

class Dataset;
class QDataWidgetMapper;
class QTableView;

// Shows a dataset in a QTableView and binds edits of widgets through QDataWidgetMapper.
// Rows are read from the dataset as the view asks for them (a table reads only the
// windows of rows that are shown). Column list: the given field names, or every field.
//
//   ModeloDataset modelo(Dm_Base->TTurma, {"Codigo", "Descricao"});
//   grade->setModel(&modelo);
//   QDataWidgetMapper mapa;  mapa.setModel(&modelo);
//   mapa.addMapping(editDescricao, modelo.coluna("Descricao"));   // widget's USER property
//   modelo.ligaMapeador(&mapa);   // the mapper follows the dataset's current record
//
// Writing through setData (what the mapper does on submit, or an edit in the grid) sets
// the field of the dataset's current record; a record in browse state is put into
// editing first (refused for a read-only dataset). Saving is the dataset's Post.
// Dates show as dd/MM/yyyy; EditRole gives the raw value.
class ModeloDataset : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloDataset(Dataset *ds, const QStringList &campos = {}, QObject *pai = nullptr);

    Dataset *dataset() const { return m_ds; }
    int coluna(const QString &campo) const;     // column of the model for a field, -1 if absent
    void defineTitulos(const QStringList &titulos) { m_titulos = titulos; emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }
    void setEditavel(bool e) { m_editavel = e; }
    // Keeps the mapper on the dataset's current record; with no record (an empty dataset) its
    // widgets show nothing, not what the record shown before held.
    void ligaMapeador(QDataWidgetMapper *mapa);
    // Puts the mapper on the dataset's current record again.
    void posicionaMapeador(QDataWidgetMapper *mapa) const;
    // Shows the model in a grid whose selection follows the dataset's current record. A row the
    // user picks moves the dataset (only in browse state), or, when escolhe is given, is handed
    // to it: false from escolhe leaves the dataset where it was and the selection goes back.
    void ligaGrade(QTableView *grade, std::function<bool(int linha)> escolhe = {});
    // Moves the dataset to a row of the model (a click in the grid).
    void vaiPara(int linha);

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel = Qt::EditRole) override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

signals:
    void linhaAtualMudou(int linha);

private:
    void recarrega();
    void montaColunas();
    int linhaDoRegistro() const;

    QPointer<Dataset> m_ds;
    QStringList m_campos;
    QList<int> m_colunas;
    QStringList m_titulos;
    bool m_editavel = true;
    int m_linhas = 0;     // rows and fields at the last reset
    int m_nCampos = 0;
};
