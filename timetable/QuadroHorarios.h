#pragma once
#include "DadosQuadro.h"
#include "Janela.h"
#include "RegrasQuadro.h"

#include <QList>
#include <array>
#include <optional>

class ModeloLinhas;
class ModeloQuadroTurno;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

// "Montar quadro de horários": the timetable of the working year. It reads, when it opens, the
// teachers with classes in the year, the subjects, the classes open in the year (with their shift
// letters) and the year's weekly lesson loads, and makes the 25 cells each class lacks. Tabs:
//  - "Professores", "Disciplinas", "Turmas": the lists, read-only;
//  - "Turma x Professor x Disciplina": the lesson loads, edited in the window ("Nova",
//    "Edita/Exclui", "Duplicar" from another class, "Montar (Grade)" from the class curriculum),
//    saved to profdisc when the window closes; a save that fails keeps the window open;
//  - "Quadro horário - Turma": the class's board (five weekdays by five periods) and its lesson
//    palette (up to 14 loads of the class in its shift, one numbered button per lesson); ticking
//    cells and pressing a palette button places the lesson in them, one transaction per cell,
//    under the load, the teacher's days off and the teacher's lessons in the other classes of the
//    shift; "Limpar marcados" and "Limpar quadro de horários" free cells. A large red "F" marks
//    each cell whose teacher has that weekday off;
//  - "Quadro de horário - Professor": a teacher's week, the class of each lesson by weekday,
//    shift (morning, afternoon, night) and period;
//  - "Quadro horários - Turno": every class of a shift side by side, subject abbreviation and
//    teacher's short name in each cell, built with "Montar".
// Each board has "Imprimir" (the shift print takes nine classes a page). The class board, the
// markers and the teacher board are drawn again after every change of the class board; all of
// them read only the cells of each class's current shift.
// Cells are written at once; loads when the window closes.
class TF_QuadroHorarios : public TJanela
{
    Q_OBJECT
public:
    explicit TF_QuadroHorarios(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_QuadroHorarios() override;

    // Reads the lists of the working year, makes the missing cells and shows the first class's
    // board (what showing the window does).
    void abre();
    // Shows the board of a class of the year (what choosing it in the class selector does);
    // a class that is not among them leaves the board as it was.
    void mostraTurma(const QString &turma);
    // Rebuilds the class board and its palette for TurmaAtual and TurnoAtual and unticks the
    // cells; then quadroTurmaMontado().
    void MontaQuadroTurma();
    // The teacher board for ProfessorAtual; the teacher chosen in its selector (what picking it
    // and leaving the selector do): a teacher not among the year's leaves the board as it was.
    void MontaQuadroProfessor();
    void DBLookupComboBox7Click();
    // The day-off markers of the class board, from the cells of its last redraw.
    void MostraFolgas();
    // "Montar": the shift board of the shift chosen in RadioGroup1.
    void MontaQuadroTurno();
    // "Imprimir" of the class board, the teacher board and the shift board: the preview.
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn12Click();

    // The classes of the last build of the shift board, in the order of their names, with their
    // 25 cell texts cut to the width the print keeps (tblQuadroTurno).
    struct LinhaQuadroTurno
    {
        QString codigo, turma;
        std::array<QString, 25> celulas;
    };
    const QList<LinhaQuadroTurno> &tblQuadroTurno() const { return m_quadroTurno; }
    // The shift letter of the last build ("" before the first).
    const QString &turnoMontado() const { return m_turnoMontado; }
    // The item chosen in RadioGroup1 (0 morning, 1 afternoon, 2 night).
    int itemTurno() const;

    // The placing run of palette row r (1..14) over the ticked cells.
    void AlocaAulas(int linha);
    // "Limpar marcados", "Limpar quadro de horários".
    void BitBtn5Click();
    void Button3Click();

    // What the window holds of the working year.
    const QList<DadosQuadro::Professor> &professores() const { return m_professores; }
    const QList<DadosQuadro::Disciplina> &disciplinas() const { return m_disciplinas; }
    const QList<DadosQuadro::Turma> &turmas() const { return m_turmas; }
    const QList<RegrasQuadro::LinhaCarga> &cargas() const { return m_cargas; }
    // The letter of a class of the year; empty optional when the class is not among them.
    std::optional<QString> turnoDaTurma(const QString &turma) const;

    // The state of the class board.
    QString TurmaAtual, TurnoAtual, ProfessorAtual;
    int AnoQuadro = 0;
    std::array<QString, RegrasQuadro::LinhasPaleta> ProfessorLinha, DisciplinaLinha;

    // The editor's commands.
    void Button1Click();  // "Nova" on the tab
    void Button4Click();  // "Edita/Exclui"
    void Button6Click();  // "Nova" in the panel
    bool Button8Click();  // "Grava": false when the typed row was refused
    void Button9Click();  // "Exclui"
    void Button5Click();  // "Fecha"
    void Button7Click();  // "Duplicar" in the panel
    void Button12Click(); // "Montar"
    // The current row of the lesson loads (-1: none).
    int linhaAtual() const;

    QTabWidget *PageControl1 = nullptr;
    // "Professores", "Disciplinas", "Turmas"
    QTableView *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr,
              *DBEdit6 = nullptr, *DBEdit15 = nullptr;
    QCheckBox *DBCheckBox7 = nullptr, *DBCheckBox8 = nullptr, *DBCheckBox9 = nullptr, *DBCheckBox10 = nullptr,
              *DBCheckBox11 = nullptr;
    QPushButton *BtFechar = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    // "Turma x Professor x Disciplina"
    QTableView *DBGrid4 = nullptr;
    QLineEdit *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr, *DBEdit10 = nullptr, *DBEdit11 = nullptr,
              *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr;
    QPushButton *Button1 = nullptr, *Button4 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *BitBtn3 = nullptr;
    QGroupBox *SMFramePanel1 = nullptr, *SMFramePanel2 = nullptr, *SMFramePanel3 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox2 = nullptr, *DBLookupComboBox3 = nullptr,
              *DBComboBox1 = nullptr;
    QLineEdit *DBEdit20 = nullptr;
    QCheckBox *DBCheckBox12 = nullptr;
    QPushButton *Button6 = nullptr, *Button8 = nullptr, *Button9 = nullptr, *Button5 = nullptr;
    QToolButton *DBNavigatorAnterior = nullptr, *DBNavigatorProximo = nullptr; // DBNavigator1
    QComboBox *DBLookupComboBox5 = nullptr, *DBLookupComboBox6 = nullptr, *DBLookupComboBox8 = nullptr;
    QPushButton *Button7 = nullptr, *BitBtn6 = nullptr, *Button12 = nullptr, *BitBtn7 = nullptr;
    // "Quadro horário - Turma"
    QComboBox *DBLookupComboBox4 = nullptr;
    QHBoxLayout *CabecalhoTurma = nullptr;                                      // the header bar of the class board
    std::array<QCheckBox *, 25> marcas{};                                       // m21 .. m65, in cell order
    std::array<QLabel *, 25> rotulosDisciplina{}, rotulosProfessor{}, folgas{}; // Label30.., F21..
    std::array<QLabel *, RegrasQuadro::LinhasPaleta> rotulosPaleta{};           // Label81 .. Label94
    std::array<QToolButton *, RegrasQuadro::LinhasPaleta * RegrasQuadro::BotoesPorLinha> botoesPaleta{};
    QPushButton *BitBtn5 = nullptr, *Button3 = nullptr, *BitBtn4 = nullptr, *BitBtn8 = nullptr;
    // "Quadro de horário - Professor"
    QComboBox *DBLookupComboBox7 = nullptr;
    QPushButton *BitBtn9 = nullptr;
    // Label107 .. Label186, in the board's order (RegrasQuadro::indiceQuadroProfessor)
    std::array<QLabel *, RegrasQuadro::CelulasProfessor> celulasProfessor{};
    // "Quadro horários - Turno"
    QGroupBox *RadioGroup1 = nullptr;
    std::array<QRadioButton *, RegrasQuadro::ItensTurno> itensTurno{}; // "MANHÃ", "TARDE", "NOITE"
    QPushButton *BitBtn11 = nullptr, *BitBtn12 = nullptr, *BitBtn10 = nullptr;
    QTableView *StringGrid1 = nullptr;

signals:
    // The class board was drawn again (a class chosen, lessons placed or cleared).
    void quadroTurmaMontado();

protected:
    void aoMostrar() override;
    void done(int resultado) override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    // A change typed in the editing panel, not yet in the list.
    struct Pendente
    {
        int linha = -1; // the row it edits; -1: a new row
        RegrasQuadro::LinhaCarga valores;
        QString naulas; // as typed
    };

    QWidget *criaAbaLista(QTableView *&grade, ModeloLinhas *modelo, const QString &nomeGrade,
                          const QList<std::pair<QString, QLineEdit **>> &campos, QPushButton *&fechar,
                          const QString &nomeFechar, QWidget *extra = nullptr);
    QWidget *criaAbaCargas();
    QWidget *criaAbaQuadroTurma();
    QWidget *criaAbaQuadroProfessor();
    // The header bar of the class and teacher boards: "QUADRO DE HORÁRIOS -", the caption of the
    // selector, the selector and "Imprimir".
    QHBoxLayout *cabecalhoQuadro(QWidget *aba, const QString &rotulo, QComboBox *&seletor, const QString &nomeSeletor,
                                 int larguraSeletor, QPushButton *&imprimir, const QString &nomeImprimir);
    QWidget *criaAbaQuadroTurno();
    // The shift board empty, as the window opens: nothing until "Montar".
    void limpaQuadroTurno();
    QWidget *criaPainelEdicao();
    QWidget *criaPainelDuplicar();
    QWidget *criaPainelGrade();

    void mostraListas();
    void mostraProfessorAtual();
    void mostraDisciplinaAtual();
    void mostraTurmaAtual();
    void preencheTurmas(QComboBox *c) const;

    // The lesson loads: the grid from the list, the fields from the current row or the pending one.
    void mostraCargas(int selecionar = -1);
    void mostraLinhaAtual();
    void leAlocadas();
    QString nomeTurma(const QString &codigo) const;
    // A teacher or a class of the year by code (null when not among them); the lists' indexes
    // are made when they are read.
    const DadosQuadro::Professor *professorDoAno(const QString &codigo) const;
    const DadosQuadro::Turma *turmaDoAno(const QString &codigo) const;
    void indexaListas();
    QString nomeProfessor(const QString &codigo) const;
    QString nomeDisciplina(const QString &codigo) const;
    void comecaEdicao();
    bool gravaPendente();
    void move(int passo);

    // Cells and loads of the class shown; palette rows.
    void desenhaPaleta(const DadosQuadro::Alocadas &alocadas);
    QSet<QString> celulasMarcadas() const;
    void mostraPrimeiraTurma();
    void mostraErro(const QString &mensagem);

    QList<DadosQuadro::Professor> m_professores;
    QList<DadosQuadro::Disciplina> m_disciplinas;
    QList<DadosQuadro::Turma> m_turmas;
    QList<RegrasQuadro::LinhaCarga> m_cargas;
    QHash<QString, qsizetype> m_indiceProfessores, m_indiceTurmas;
    QList<RegrasQuadro::ChaveCarga> m_excluidas;
    DadosQuadro::Alocadas m_alocadas;
    QHash<QString, DadosQuadro::Celula> m_celulasTurma; // the class board's cells at its last redraw
    QList<LinhaQuadroTurno> m_quadroTurno;
    QString m_turnoMontado;
    ModeloQuadroTurno *m_modQuadroTurno = nullptr;
    std::optional<Pendente> m_pendente;
    bool m_aberta = false; // the lists were read
    bool m_preenchendo = false;
    ModeloLinhas *m_modProfessores = nullptr, *m_modDisciplinas = nullptr, *m_modTurmas = nullptr,
                 *m_modCargas = nullptr;
};
