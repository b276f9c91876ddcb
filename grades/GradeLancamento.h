#pragma once
#include "DadosLancamento.h"
#include "Janela.h"
#include "ModeloLinhas.h"

#include <QSqlDatabase>

class QLabel;
class QPushButton;
class QTableView;

// The grid of grade entry: the grade rows of one subject of a class or of one student, with
// the entry variant's calculated fields worked out again as a mark is typed. Columns: 0 the
// student's (or subject's) name; for period k = 1..5 Nota k (3k-2), CH k (3k-1), F k (3k);
// 16 MP, 17 PF, 18 MF, 19 dispensa (hidden). Typed values are checked in the cell (a refused
// one keeps the old value); changed rows wait in the model until they are saved. A row's key
// is its tnota.Codigo; its values the name, the five marks, lessons and absences and the
// final exam.
class ModeloLancamento : public ModeloLinhas
{
    Q_OBJECT
public:
    enum Posicao { Nome = 0, MP = 16, PF = 17, MF = 18, Dispensa = 19, NumColunas = 20 };
    static int colunaNota(int periodo) { return 3 * periodo - 2; }   // periodo 1..5

    explicit ModeloLancamento(bool porDisciplina, QObject *pai = nullptr);

    // The rows and the year's settings with the thresholds that the calculated fields use.
    void carrega(const QList<DadosLancamento::LinhaEntrada> &linhas, const ParametrosNotas &ano);
    // A row as edited and as read.
    DadosLancamento::LinhaEntrada entrada(int linha) const;
    DadosLancamento::LinhaEntrada entradaLida(int linha) const;
    CamposNota campos(int linha) const { return m_campos.value(linha); }
    // A value of the row by its place in a save (DadosLancamento::valorEntrada) found stored in
    // the database: the row as read takes it; with 'mostra' the cell shows it too (the typed
    // value is dropped).
    void valorArmazenado(int linha, int posicao, std::optional<qint64> valor, bool mostra);

protected:
    void linhasCarregadas() override;
    void linhaMudou(int linha) override;

private:
    static DadosLancamento::LinhaEntrada comValores(DadosLancamento::LinhaEntrada e, const Linha &l);

    bool m_porDisciplina;
    QList<DadosLancamento::LinhaEntrada> m_entradas;   // as read: what the grid does not show
    QList<CamposNota> m_campos;
    ParametrosNotas m_ano;
};

// What both entry grids share: the grid, the notes, the legend and "Fechar"; the choice of
// the periods shown; Enter moving on; rows saved when the cursor leaves them and, after a
// question, when the window closes. Every read and write goes through the teacher's reach of
// the user logged in at that moment.
class JanelaLancamento : public TJanela
{
    Q_OBJECT
public:
    QTableView *Grade = nullptr;
    QPushButton *BtFechar = nullptr;
    ModeloLancamento *Modelo = nullptr;

    // The periods (1..5) whose columns show, and the final exam.
    void definePeriodos(const std::array<bool, 5> &periodos, bool provaFinal);
    // Saves the changed rows (all of them, or one); false with the message shown.
    bool gravaPendentes();
    bool gravaLinha(int linha);
    // Enter in the grid: the next column, the next row's first mark column, or "Fechar".
    void avanca();
    QString ultimaFalha() const { return m_ultimaFalha; }
    // What the open cell editor holds goes into the row.
    void confirmaEditor();

protected:
    JanelaLancamento(bool porDisciplina, QWidget *pai, const QString &conexao);
    // Reads the rows of the filter (after checking the teacher's reach) into the grid; false
    // with the message shown when refused or failed.
    bool abre(const DadosLancamento::FiltroEntrada &filtro, const QString &disciplinaDaRestricao);
    // The rows read, before the grid shows them (a grid may write what its opening sets).
    virtual void linhasLidas(QList<DadosLancamento::LinhaEntrada> &linhas) { Q_UNUSED(linhas); }
    void primeiraColunaDeNota();

    void closeEvent(QCloseEvent *e) override;
    void aoMostrar() override;
    void reject() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

    DadosLancamento::FiltroEntrada m_filtro;
    QLabel *LbNota = nullptr, *LbLegenda = nullptr;

private:
    // The name column takes the room left; the others are as wide as their titles and the
    // widest value a mark, lesson or absence column shows, measured once from the font (not
    // cell by cell as the rows are read or typed).
    void ajustaLarguras();

    // Saves rows (by index in the model); a value a colleague changed since it was read is
    // asked about, and the save tried again with the answers.
    bool grava(const QList<int> &indices);

    bool m_fechando = false;
    QString m_ultimaFalha;
};

// The grading periods and final exam chosen in the options window, and the lessons given.
struct OpcoesLancamento
{
    std::array<bool, 5> periodos{true, true, true, true, true};
    bool provaFinal = true;
    std::array<int, 5> cargaHoraria{};
};
