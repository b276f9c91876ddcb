// The class board of the timetable window ("Quadro horário - Turma"): the class's 25 cells, its
// lesson palette, placing lessons in the ticked cells and freeing cells.

#include "CelulasQuadro.h"
#include "Contexto.h"
#include "ImpressosHorario.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "QuadroHorarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using RegrasQuadro::LinhaCarga;

namespace {

// Indexed by d - PrimeiroDia, so the order must follow the weekday codes. It serves the row
// headings and, in lower case, the spoken names of the tick boxes. The names hold non-ASCII
// letters, so they are read with QString::fromUtf8.
const char *const NomesDias[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA"};

// The numbers of the two labels of cell i (0..24, in cell order): Monday's are 30..34 and
// 35..39, from Tuesday on they go in pairs, 40/41 for 31 up to 78/79 for 65.
std::pair<int, int> numerosRotulos(int i)
{
    // Monday's two labels come from two separate runs: cell 4, its fifth period, gives 34 and 39.
    if (i < 5)
        return {30 + i, 35 + i};
    // From cell 5 on the two numbers are neighbours: cell 12 gives 40 + 2 * 7 = 54 and 55.
    return {40 + 2 * (i - 5), 41 + 2 * (i - 5)};
}

QPushButton *botao(const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    // In a dialog Qt makes push buttons auto-default, so Enter could press whichever has the
    // focus. Turned off, Enter does not set off a clearing button that way.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the tab and fills the widget arrays the rest of the class board works on: by cell index
// the tick boxes, the subject and teacher labels and the day-off marks, by row and button number
// the palette. It must have run before MontaQuadroTurma, which uses these pointers without
// checking them.
QWidget *TF_QuadroHorarios::criaAbaQuadroTurma()
{
    using namespace CelulasQuadro;
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabQuadroTurma"));
    auto *l = new QVBoxLayout(aba);

    CabecalhoTurma = cabecalhoQuadro(aba, QStringLiteral("TURMA"), DBLookupComboBox4,
                                     QStringLiteral("DBLookupComboBox4"), 260, BitBtn8, QStringLiteral("BitBtn8"));
    QFont negrito = font();
    negrito.setBold(true);
    l->addLayout(CabecalhoTurma);

    // the board: weekdays down, periods across
    auto *quadro = new QGridLayout;
    quadro->setSpacing(2);
    for (int t = 1; t <= Tempos; ++t) {
        auto *c = new QLabel(QStringLiteral("%1º TEMPO").arg(t));
        c->setAlignment(Qt::AlignCenter);
        c->setFont(negrito);
        quadro->addWidget(c, 0, t);
    }
    QFont fonteDisciplina = font();
    fonteDisciplina.setBold(true);
    QFont fonteFolga = font();
    fonteFolga.setBold(true);
    fonteFolga.setPixelSize(40);
    for (int d = PrimeiroDia; d <= UltimoDia; ++d) {
        auto *dia = new QLabel(QString::fromUtf8(NomesDias[d - PrimeiroDia]));
        dia->setFont(negrito);
        quadro->addWidget(dia, d - PrimeiroDia + 1, 0);
        for (int t = 1; t <= Tempos; ++t) {
            const QString c = codigo(d, t);
            // The index comes from the cell's code, not from the loop counters. The four arrays
            // filled below share it with CelulasQuadro::codigos(), and that is how a tick is
            // turned back into a cell code.
            const int i = indice(c);
            auto *celula = new QFrame;
            celula->setObjectName(QStringLiteral("Celula") + c);
            celula->setFrameShape(QFrame::Box);
            celula->setMinimumSize(170, 58);
            auto *g = new QGridLayout(celula);
            g->setContentsMargins(4, 2, 2, 2);
            g->setSpacing(0);
            const auto [nd, np] = numerosRotulos(i);
            auto *disciplina = new QLabel;
            disciplina->setObjectName(QStringLiteral("Label%1").arg(nd));
            disciplina->setFont(fonteDisciplina);
            disciplina->setWordWrap(true);
            auto *professor = new QLabel;
            professor->setObjectName(QStringLiteral("Label%1").arg(np));
            professor->setWordWrap(true);
            auto *marca = new QCheckBox;
            marca->setObjectName(QStringLiteral("m") + c);
            // The tick box has no text of its own, so a screen reader is given the weekday and
            // period, such as "terça-feira, 2º tempo".
            marca->setAccessibleName(QString::fromUtf8(NomesDias[d - PrimeiroDia]).toLower()
                                     + QStringLiteral(", %1º tempo").arg(t));
            auto *folga = new QLabel(QStringLiteral("F"));
            folga->setObjectName(QStringLiteral("F") + c);
            folga->setFont(fonteFolga);
            // in the label's own style, so a skin's font for labels does not shrink it
            folga->setStyleSheet(
                QStringLiteral("color: red; background: transparent; font-size: 40px; font-weight: bold;"));
            folga->setAlignment(Qt::AlignCenter);
            // The mark lies over the whole cell, tick box included. Without this attribute it
            // would take the mouse clicks, and a cell on a day off could not be ticked by mouse.
            folga->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Stays hidden until MostraFolgas decides which cells fall on a day off.
            folga->hide();
            g->addWidget(disciplina, 0, 0);
            g->addWidget(marca, 0, 1, Qt::AlignRight | Qt::AlignTop);
            g->addWidget(professor, 1, 0, 1, 2);
            // Added last and spanning both rows and columns, so the "F" is drawn over the two
            // texts and the tick box.
            g->addWidget(folga, 0, 0, 2, 2);
            quadro->addWidget(celula, d - PrimeiroDia + 1, t);
            marcas[i] = marca;
            rotulosDisciplina[i] = disciplina;
            rotulosProfessor[i] = professor;
            folgas[i] = folga;
        }
    }
    l->addLayout(quadro);

    // the palette: rows 1 to 7 on the left, 8 to 14 on the right
    auto *paleta = new QGroupBox(QStringLiteral("DISCIPLINAS -  AULAS"));
    paleta->setObjectName(QStringLiteral("Paleta"));
    auto *lp = new QGridLayout(paleta);
    lp->setVerticalSpacing(1);
    for (int r = 1; r <= RegrasQuadro::LinhasPaleta; ++r) {
        auto *linha = new QHBoxLayout;
        linha->setSpacing(1);
        auto *rotulo = new QLabel;
        // Palette labels are numbered from 81, just above the cell labels, which end at 79.
        rotulo->setObjectName(QStringLiteral("Label%1").arg(80 + r));
        rotulo->setMinimumWidth(190);
        linha->addWidget(rotulo);
        rotulosPaleta[r - 1] = rotulo;
        for (int k = 1; k <= RegrasQuadro::BotoesPorLinha; ++k) {
            auto *b = new QToolButton;
            // Buttons are numbered through the rows from 1. The position n - 1 in botoesPaleta is
            // the same row * BotoesPorLinha + k, counted from 0, that desenhaPaleta uses.
            const int n = RegrasQuadro::BotoesPorLinha * (r - 1) + k;
            b->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
            b->setFixedSize(26, 22);
            // A tool button takes the focus only by Tab unless told otherwise. With StrongFocus a
            // click moves it too, so the class selector loses the focus, and eventFilter acts on
            // that, before the click places anything.
            b->setFocusPolicy(Qt::StrongFocus);
            // Black is set outright to agree with the "vermelho" property, which reads as false
            // while it is unset. desenhaPaleta recolours a button only when that property changes.
            QPalette preto = b->palette();
            preto.setColor(QPalette::ButtonText, Qt::black);
            b->setPalette(preto);
            b->hide();
            linha->addWidget(b);
            botoesPaleta[n - 1] = b;
            // every button of a row places that row's lesson; which one plays no part
            connect(b, &QToolButton::clicked, this, [this, r] { AlocaAulas(r); });
        }
        linha->addStretch();
        lp->addLayout(linha, (r - 1) % 7, (r - 1) / 7);
    }
    l->addWidget(paleta);

    auto *barra = new QHBoxLayout;
    BitBtn5 = botao(QStringLiteral("Limpar marcados"), QStringLiteral("BitBtn5"));
    Button3 = botao(QStringLiteral("Limpar quadro de horários"), QStringLiteral("Button3"));
    BitBtn4 = botao(QStringLiteral("Fechar"), QStringLiteral("BitBtn4"));
    barra->addWidget(BitBtn5);
    barra->addWidget(Button3);
    barra->addStretch();
    barra->addWidget(BitBtn4);
    l->addLayout(barra);

    // a class is shown when it is picked, and when the focus leaves the selector
    connect(DBLookupComboBox4, &QComboBox::activated, this,
            [this] { mostraTurma(DBLookupComboBox4->currentData().toString()); });
    DBLookupComboBox4->installEventFilter(this);
    connect(BitBtn8, &QPushButton::clicked, this, &TF_QuadroHorarios::BitBtn8Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_QuadroHorarios::BitBtn5Click);
    connect(Button3, &QPushButton::clicked, this, &TF_QuadroHorarios::Button3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QWidget::close);
    return aba;
}

// Makes leaving a selector count as choosing what it shows, for the class selector here and the
// teacher selector of the other tab. Nothing is done while m_aberta is false. The event is not
// consumed: it goes on to TJanela, so the combo box still handles its own loss of focus.
bool TF_QuadroHorarios::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == DBLookupComboBox4 && e->type() == QEvent::FocusOut && m_aberta)
        mostraTurma(DBLookupComboBox4->currentIndex() < 0 ? QString() : DBLookupComboBox4->currentData().toString());
    if (alvo == DBLookupComboBox7 && e->type() == QEvent::FocusOut && m_aberta)
        DBLookupComboBox7Click();
    return TJanela::eventFilter(alvo, e);
}

// Makes a class the current one and draws its board. A class for which turnoDaTurma gives no shift
// changes nothing: the board, TurmaAtual and TurnoAtual stay as they were. Both are set before
// MontaQuadroTurma, which reads the cells by class and shift together.
void TF_QuadroHorarios::mostraTurma(const QString &turma)
{
    const std::optional<QString> turno = turnoDaTurma(turma);
    if (!turno)
        return;
    TurmaAtual = turma;
    TurnoAtual = *turno;
    // The selector is moved by code here, so its signals are held back until the method ends. A
    // class not in the list gives -1 from findData, which leaves nothing selected.
    const QSignalBlocker b(DBLookupComboBox4);
    DBLookupComboBox4->setCurrentIndex(DBLookupComboBox4->findData(turma));
    MontaQuadroTurma();
}

// Goes to the first class of m_turmas, as Button3Click does when it ends. With no classes,
// TurmaAtual becomes null and the selector shows no choice.
void TF_QuadroHorarios::mostraPrimeiraTurma()
{
    TurmaAtual = m_turmas.isEmpty() ? QString() : m_turmas.first().codigo;
    {
        const QSignalBlocker b(DBLookupComboBox4);
        DBLookupComboBox4->setCurrentIndex(m_turmas.isEmpty() ? -1 : 0);
    }
    if (const std::optional<QString> turno = turnoDaTurma(TurmaAtual)) {
        TurnoAtual = *turno;
        MontaQuadroTurma();
    }
}

// Redraws the class board from the database, then what depends on it: palette, ticks, teacher
// board and day-off marks. Placing and clearing end here instead of changing labels themselves, so
// the screen follows what is stored.
void TF_QuadroHorarios::MontaQuadroTurma()
{
    AnoQuadro = Contexto().AnoBase;
    // desenhaPaleta fills only the rows that have a load. Without this reset a row beyond them
    // would keep the teacher and subject of the class shown before, and AlocaAulas would read
    // them.
    ProfessorLinha.fill(QString());
    DisciplinaLinha.fill(QString());
    // A free cell has no entry among the cells read, so every label is emptied first or an old
    // lesson would stay on show.
    for (int i = 0; i < CelulasQuadro::TotalCelulas; ++i) {
        rotulosDisciplina[i]->clear();
        rotulosProfessor[i]->clear();
    }
    const QSqlDatabase banco = db();
    bool ok = false;
    QString erro;
    const QHash<QString, DadosQuadro::Celula> celulas =
        DadosQuadro::celulasDaTurma(banco, TurmaAtual, TurnoAtual, AnoQuadro, &ok, &erro);
    // A failed read is reported but does not end the rebuild: the palette, the ticks and the other
    // boards are still refreshed.
    if (!ok)
        mostraErro(erro);
    // Kept for MostraFolgas, which matches the teachers in these cells with their days off, so it
    // must be set before that call below.
    m_celulasTurma = celulas;
    for (const DadosQuadro::Celula &c : celulas) {
        const int i = CelulasQuadro::indice(c.codigo);
        rotulosDisciplina[i]->setText(c.ndisciplina);
        rotulosProfessor[i]->setText(c.nprofessor);
    }
    // the placed counts of the class's loads, from the stored cells
    desenhaPaleta(DadosQuadro::alocadas(banco, AnoQuadro, TurmaAtual, nullptr, nullptr));
    // Ticks are the request for the next placing or clearing. Left on, they would make the next
    // palette click try the same cells again.
    for (QCheckBox *m : marcas)
        m->setChecked(false);
    // what the class board's change may have changed: the teacher shown, the days off
    MontaQuadroProfessor();
    MostraFolgas();
    // Sent last, so a receiver finds the labels, the palette and the day-off marks already up to
    // date.
    emit quadroTurmaMontado();
}

void TF_QuadroHorarios::BitBtn8Click()
{
    // the board as it shows
    std::array<ImpressosHorario::CelulaTurma, CelulasQuadro::TotalCelulas> celulas;
    // The texts are taken from the labels, not read again, so a lesson stored elsewhere since the
    // last rebuild is not in the print.
    for (size_t i = 0; i < celulas.size(); ++i)
        celulas[i] = {rotulosDisciplina[i]->text(), rotulosProfessor[i]->text()};
    mostraPrevia(ImpressosHorario::QuadroTurma(ListaImpressa::escola(db()), DBLookupComboBox4->currentText(), celulas));
}

// Works out the look of all rows and buttons first and only then touches the widgets. On the way
// it records the teacher and subject of each row, which AlocaAulas later looks up by row number.
void TF_QuadroHorarios::desenhaPaleta(const DadosQuadro::Alocadas &alocadas)
{
    // what each button shows: its caption (empty: hidden) and whether it is red
    std::array<std::pair<QString, bool>, RegrasQuadro::LinhasPaleta * RegrasQuadro::BotoesPorLinha> estado{};
    std::array<QString, RegrasQuadro::LinhasPaleta> rotulos{};
    // These are positions in m_cargas, not copies of the loads. There must be no more of them than
    // LinhasPaleta, since r indexes the fixed arrays directly.
    const QList<qsizetype> linhas = RegrasQuadro::linhasDaPaleta(m_cargas, TurmaAtual, TurnoAtual);
    for (int r = 0; r < linhas.size(); ++r) {
        const LinhaCarga &l = m_cargas.at(linhas[r]);
        rotulos[r] = nomeDisciplina(l.disciplina);
        ProfessorLinha[r] = l.professor;
        DisciplinaLinha[r] = l.disciplina;
        // The look of a row's buttons depends on two numbers: the lessons of the load and how many
        // of them are already placed.
        const auto botoes = RegrasQuadro::botoesPaleta(l.naulas, alocadas.de(l.chave()));
        for (int k = 0; k < RegrasQuadro::BotoesPorLinha; ++k)
            if (botoes[k].visivel)
                estado[r * RegrasQuadro::BotoesPorLinha + k] = {QString::number(k + 1), botoes[k].vermelho};
    }
    for (int r = 0; r < RegrasQuadro::LinhasPaleta; ++r)
        rotulosPaleta[r]->setText(rotulos[r]);
    // only the buttons whose look changes are touched
    for (int n = 0; n < int(estado.size()); ++n) {
        QToolButton *b = botoesPaleta[n];
        const auto &[texto, vermelho] = estado[n];
        if (b->text() != texto)
            b->setText(texto);
        // The property remembers the colour last set, so the palette is rebuilt only when a button
        // changes between black and red.
        if (b->property("vermelho").toBool() != vermelho) {
            QPalette p = b->palette();
            p.setColor(QPalette::ButtonText, vermelho ? QColor(Qt::red) : QColor(Qt::black));
            b->setPalette(p);
            b->setProperty("vermelho", vermelho);
        }
        // Renewed even when caption and colour stay the same, because the row may now belong to
        // another subject or teacher.
        if (!texto.isEmpty()) {
            const int r = n / RegrasQuadro::BotoesPorLinha;
            b->setAccessibleName(
                QStringLiteral("%1, %2: aula %3").arg(rotulos[r], nomeProfessor(ProfessorLinha[r]), texto));
        }
        b->setHidden(texto.isEmpty());
    }
}

QSet<QString> TF_QuadroHorarios::celulasMarcadas() const
{
    // A set, so it carries no order: the order in which cells are tried is that of the steps
    // planeja returns.
    QSet<QString> r;
    for (int i = 0; i < CelulasQuadro::TotalCelulas; ++i)
        if (marcas[i]->isChecked())
            r.insert(CelulasQuadro::codigos().at(i));
    return r;
}

// ---- placing ----------------------------------------------------------------------------------

void TF_QuadroHorarios::AlocaAulas(int linha)
{
    // Rows count from 1 here, as the palette buttons pass them, while the arrays behind them count
    // from 0.
    if (linha < 1 || linha > RegrasQuadro::LinhasPaleta || !podeAlterar())
        return;
    // Lives until the method returns, so it also spans the message boxes shown between placings.
    Execucao execucao(this);
    if (!execucao.iniciada())
        return;
    AnoQuadro = Contexto().AnoBase;
    const QString professor = ProfessorLinha[linha - 1], disciplina = DisciplinaLinha[linha - 1];
    // Empty for a row without a load, and for a load that lacks its teacher or its subject.
    if (professor.isEmpty() || disciplina.isEmpty()) {
        Mensagens::avisa(RegrasQuadro::mensagemLinhaIncompleta(), this);
        return;
    }
    // The load is looked up by its key, not by the row's position, because m_cargas may have
    // changed since the palette was drawn.
    const qsizetype i =
        RegrasQuadro::localiza(m_cargas, RegrasQuadro::ChaveCarga{TurmaAtual, professor, disciplina, TurnoAtual});
    if (i < 0) {
        // the row was changed or deleted in the load editor since the palette was drawn
        Mensagens::avisa(QStringLiteral("Esta linha da paleta foi alterada ou excluída na aba \"Turma x Professor x "
                                        "Disciplina\". O quadro foi atualizado; escolha a linha de novo."),
                         this);
        MontaQuadroTurma();
        return;
    }
    // A load with no number of lessons counts as 0.
    const int naulas = m_cargas.at(i).naulas.value_or(0);
    bool ok = false;
    QString erro;
    // Counted again in the database, since other workstations may have placed lessons after the
    // palette was drawn. If the count fails, nothing is placed.
    int alocadas = DadosQuadro::alocadas(db(), AnoQuadro, TurmaAtual, &ok, &erro).de(m_cargas.at(i).chave());
    if (!ok) {
        mostraErro(erro);
        return;
    }
    if (RegrasQuadro::cargaCompleta(alocadas, naulas)) {
        Mensagens::avisa(RegrasQuadro::mensagemCargaMaxima(rotulosPaleta[linha - 1]->text()), this);
        return;
    }

    // the teacher's days off, from the list of the year (a teacher not in it has none)
    std::array<QString, 5> flags;
    if (const DadosQuadro::Professor *p = professorDoAno(professor))
        flags = p->folgas;
    DadosQuadro::Colocador colocador(db());
    for (const RegrasQuadro::PassoColocacao &passo :
         RegrasQuadro::planeja(celulasMarcadas(), RegrasQuadro::folgas(flags))) {
        // Such a step only reports the weekday that is off; the cells of other days are still
        // tried.
        if (passo.diaDeFolga) {
            Mensagens::avisa(RegrasQuadro::mensagemFolga(passo.diaDeFolga), this);
            continue;
        }
        const DadosQuadro::ResultadoColocacao r =
            colocador.coloca({AnoQuadro, TurmaAtual, TurnoAtual, passo.celula, professor, disciplina, naulas});
        using R = DadosQuadro::ResultadoColocacao;
        // A lesson placed below the full load, a taken cell or a clash moves on to the next step.
        // The other results end the placing, and each rebuilds the board first, because earlier
        // steps may already have stored lessons.
        switch (r.tipo) {
        case R::Colocada:
            alocadas = r.alocadas;
            // With a load of 4, 3 placed before and 5 cells ticked, the first success brings the
            // count to 4: the board is redrawn and the other ticks are dropped.
            if (alocadas >= naulas) {
                MontaQuadroTurma();
                return;
            }
            break;
        case R::CelulaIndisponivel: break; // taken, by this or any other teacher: left as it is
        case R::Choque: Mensagens::avisa(RegrasQuadro::mensagemChoque(r.turmaChoque), this); break;
        case R::CargaCompleta:
            // another workstation placed the rest of the load meanwhile
            MontaQuadroTurma();
            return;
        // The teacher is the same in all the steps, so the remaining cells are not tried. The same
        // holds for a missing subject below.
        case R::ProfessorAusente:
            Mensagens::avisa(RegrasQuadro::mensagemProfessorAusente(professor), this);
            MontaQuadroTurma();
            return;
        case R::DisciplinaAusente:
            Mensagens::avisa(RegrasQuadro::mensagemDisciplinaAusente(disciplina), this);
            MontaQuadroTurma();
            return;
        case R::Falha:
            // the cell stays free and nothing is counted
            mostraErro(r.erro);
            MontaQuadroTurma();
            return;
        }
    }
    // Reached when the steps run out before the load is full, or when nothing was ticked.
    MontaQuadroTurma();
}

// ---- freeing cells ----------------------------------------------------------------------------

void TF_QuadroHorarios::BitBtn5Click()
{
    if (!podeAlterar())
        return;
    AnoQuadro = Contexto().AnoBase;
    QStringList celulas;
    for (int i = 0; i < CelulasQuadro::TotalCelulas; ++i)
        if (marcas[i]->isChecked())
            celulas << CelulasQuadro::codigos().at(i);
    QString erro;
    // Clearing is limited to the ticked cells of this class, shift and year. On failure the board
    // is not rebuilt, so the ticks stay and the user can try again.
    if (!DadosQuadro::limpaCelulas(db(), TurmaAtual, TurnoAtual, AnoQuadro, celulas, &erro)) {
        mostraErro(erro);
        return;
    }
    MontaQuadroTurma();
}

// Unlike BitBtn5Click, this passes limpaAno only the base year, with no class or shift, so it is
// not limited to the board shown. That is why it asks first.
void TF_QuadroHorarios::Button3Click()
{
    if (!podeAlterar())
        return;
    if (Mensagens::pergunta(QString::fromUtf8(RegrasQuadro::PerguntaLimparQuadro), this)) {
        QString erro;
        if (!DadosQuadro::limpaAno(db(), Contexto().AnoBase, &erro)) {
            // After a failed clearing the current class stays on show; the move to the first class
            // is skipped.
            mostraErro(erro);
            return;
        }
    }
    // whatever the answer, the first class by name is shown
    mostraPrimeiraTurma();
}
