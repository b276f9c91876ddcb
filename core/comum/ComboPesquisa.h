#pragma once
#include <QComboBox>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

class QAbstractItemModel;
class QTableView;

// Field-order button: a flat button that, when not pressed, draws two raised frames around itself.
class TEvBtnNumEdit : public QToolButton
{
    Q_OBJECT
public:
    explicit TEvBtnNumEdit(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

// Lookup combo: shows, for the key in KeyValue, the matching row of a list (ListSource, a model
// whose horizontal header gives the field names), and lets the user pick another row from a
// drop-down list of the ListField fields (names separated by ";"). With more than one list
// field a small field-order button rotates them (the first moves to the end, so the next one
// is shown and searched) and drops the list down. KeyValue is the value a QDataWidgetMapper binds.
class TXDBLookUp : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant KeyValue READ KeyValue WRITE setKeyValue NOTIFY KeyValueChanged USER true)

public:
    enum Alinhamento { Esquerda, Direita, Centro };
    Q_ENUM(Alinhamento)

    explicit TXDBLookUp(QWidget *parent = nullptr);

    QAbstractItemModel *ListSource() const { return m_fonte; }
    void setListSource(QAbstractItemModel *fonte);
    QString KeyField() const { return m_keyField; }
    void setKeyField(const QString &campo);
    QString ListField() const { return m_listField; }
    void setListField(const QString &campos);
    int ListFieldIndex() const { return m_listFieldIndex; }
    void setListFieldIndex(int indice);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool v) { m_readOnly = v; }
    Alinhamento DropDownAlign() const { return m_alinhamento; }
    void setDropDownAlign(Alinhamento a) { m_alinhamento = a; }
    int DropDownRows() const { return m_linhas; }
    void setDropDownRows(int linhas) { m_linhas = linhas; }
    int DropDownWidth() const { return m_larguraLista; }
    void setDropDownWidth(int largura) { m_larguraLista = largura; }

    QVariant KeyValue() const { return m_keyValue; }
    void setKeyValue(const QVariant &valor);
    bool ListVisible() const;

    TEvBtnNumEdit *BotaoOrdenacao() const { return m_ordenacao; }
    QTableView *Lista() const { return m_lista; }

    // "Nome;Codigo" -> "Codigo;Nome".
    static QString GiraCampos(const QString &campos);

    void showPopup() override;
    void hidePopup() override;

signals:
    void KeyValueChanged(const QVariant &valor);
    void OnClickOrdenacao();
    void OnDropDown();
    void OnCloseUp();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    int coluna(const QString &campo) const;
    QStringList campos() const;
    int linhaDaChave(const QVariant &chave) const;
    void configura();
    void mostraChave();
    void linhaEscolhida(int linha);
    void ordenacaoClicada();
    void posicionaBotao();

    QPointer<QAbstractItemModel> m_fonte;
    QTableView *m_lista = nullptr;
    TEvBtnNumEdit *m_ordenacao = nullptr;
    QString m_keyField;
    QString m_listField;
    int m_listFieldIndex = 0;
    bool m_readOnly = false;
    Alinhamento m_alinhamento = Esquerda;
    int m_linhas = 14;
    int m_larguraLista = 0;
    QVariant m_keyValue;
    bool m_mostrando = false;
    QMetaObject::Connection m_conexoes[4];
};
