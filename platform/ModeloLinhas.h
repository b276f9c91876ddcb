#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QVariant>
#include <functional>

// An editable grid of value rows held in memory: each row is a key and a list of values,
// each column of the grid is described as data (what it shows, how a typed text is checked,
// its colours). The model keeps the rows as they were read beside the rows as edited, so a
// save writes only the rows that differ from what was read, and the rows as read stay at
// hand for a save that must check they are still what the database holds.
//
// A typed text goes through the column's check: a refused one leaves the cell as it was and
// its message goes out by 'recusado'. A value changed back to the one read makes the row
// unchanged again. Read-only: no cell takes a value.
//
//   using C = ModeloLinhas::Coluna;
//   ModeloLinhas m({{.titulo = "Matrícula", .campo = C::Chave},
//                   {.titulo = "Aluno", .campo = 0},
//                   {.titulo = "1ª", .tipo = C::Caractere, .campo = 1, .editavel = true, .negrito = true,
//                    .corTexto = [](const QVariant &v, int) { return v.isNull() ? QColor(Qt::blue) : QColor(); }},
//                   {.titulo = "Observações", .campo = 2, .editavel = true, .tamanho = 200}});
//   m.carrega({{"000123", {"ANA", QVariant(), ""}}});          // as read: mark null, no remark
//   grade->setModel(&m);
//   grade->setItemDelegate(new DelegadoLinhas(grade, [grade] { DelegadoLinhas::avanca(grade); }));
//   ...
//   for (int i : m.alteradas())                                 // the save
//       if (grava(m.lidas()[i], m.linhas()[i]))
//           m.confirma(i);
class ModeloLinhas : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Linha
    {
        QVariant chave;
        QVariantList valores;
        // Same key and values; a null value equals only a null one ("" is not null), and a
        // value past the end of the list is null.
        bool operator==(const Linha &o) const;
    };

    // What a typed text becomes: the value, or why it was refused.
    struct ValorDigitado
    {
        bool aceito = true;
        QVariant valor;
        QString mensagem;

        static ValorDigitado aceita(const QVariant &v) { return {true, v, {}}; }
        static ValorDigitado recusa(const QString &mensagem) { return {false, {}, mensagem}; }
    };

    struct Coluna
    {
        // Texto: a line of text (at most 'tamanho' characters when given); Numero: a number
        // typed with "," or "." before the decimals, right-aligned (its check says what it
        // takes); Caractere: one character, upper-cased, empty allowed; Calculada: worked out
        // from the row by 'calcula', never edited.
        enum Tipo { Texto, Numero, Caractere, Calculada };
        static constexpr int Chave = -1; // campo: the row's key

        QString titulo;
        Tipo tipo = Texto;
        int campo = Chave; // index in Linha::valores (not used by Calculada)
        bool editavel = false;
        int tamanho = 0;
        // The check of a typed text (for Texto and Caractere the default one: length, upper case).
        std::function<ValorDigitado(const QString &texto)> confere;
        // The text a value shows (default: the value as text) and the text put in the editor
        // (default: what it shows).
        std::function<QString(const QVariant &valor)> mostra;
        std::function<QString(const QVariant &valor)> edicao;
        std::function<QVariant(const ModeloLinhas &modelo, int linha)> calcula;
        // Colours: a fixed background, and rules on the cell's value and row that win over it
        // when they give a valid colour.
        QColor fundo;
        std::function<QColor(const QVariant &valor, int linha)> corFundo;
        std::function<QColor(const QVariant &valor, int linha)> corTexto;
        bool negrito = false;
        Qt::Alignment alinhamento = {}; // none: right for Numero and Calculada, left otherwise
    };

    // Roles beyond Qt's: the cell's stored value, and what its editor is.
    enum Papel { PapelValor = Qt::UserRole + 1, PapelTipo, PapelTamanho };

    explicit ModeloLinhas(const QList<Coluna> &colunas, QObject *pai = nullptr);

    // The rows as read: they are also the rows shown, unchanged.
    void carrega(const QList<Linha> &linhas);
    void limpa() { carrega({}); }
    const QList<Linha> &linhas() const { return m_linhas; }
    const QList<Linha> &lidas() const { return m_lidas; }
    QVariant valor(int linha, int campo) const;
    QVariant chave(int linha) const { return m_linhas.value(linha).chave; }
    // A value put by the program (a command, not typing): no check; refused when read-only.
    bool defineValor(int linha, int campo, const QVariant &valor);

    // What the database was found to hold in a cell after the rows were read: the row as read
    // takes it (the cell as shown is left alone), so a save compares with it from now on.
    void defineLido(int linha, int campo, const QVariant &valor);

    bool alterada(int linha) const;
    QList<int> alteradas() const;
    bool temAlteracoes() const;
    // The row was saved: what it holds now is what was read.
    void confirma(int linha);
    void confirmaTodas();

    void setSomenteLeitura(bool s) { m_somenteLeitura = s; }
    bool somenteLeitura() const { return m_somenteLeitura; }
    // Whether a column takes typed values now (editable and the model not read-only).
    bool editavel(int coluna) const;
    const Coluna &coluna(int c) const { return m_colunas[c]; }
    int colunaDe(const QString &titulo) const;

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &i, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &i, const QVariant &valor, int papel = Qt::EditRole) override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;

    // Null only equals null; otherwise QVariant's comparison (numbers by value).
    static bool mesmoValor(const QVariant &a, const QVariant &b);

signals:
    // A typed text was refused: the message to show.
    void recusado(const QString &mensagem);
    // A value of the row changed (typed or put by the program).
    void alterado(int linha);

protected:
    // After the rows are loaded, and after a value of a row changes (before the views hear
    // of it): a subclass works out again what it keeps of the row.
    virtual void linhasCarregadas() {}
    virtual void linhaMudou(int linha) { Q_UNUSED(linha); }

private:
    QVariant valorDaCelula(int linha, const Coluna &c) const;
    ValorDigitado confereTexto(const Coluna &c, const QString &texto) const;
    void mudaValor(int linha, int campo, const QVariant &valor);

    QList<Coluna> m_colunas;
    QList<Linha> m_linhas, m_lidas;
    bool m_somenteLeitura = false;
};
