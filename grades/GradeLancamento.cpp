/*
 * Runs the grid where a subject's or a student's marks are typed and saved. The window reads rows
 * through leEntrada and hands them to the model, which keeps the entries as read beside the cell
 * values and works out each row's averages again when it changes. Changed rows reach grava when
 * the cursor leaves the row, when Enter finds no further cell, or when pending rows are saved, as
 * on closing. grava sends the values as read along with the typed ones, so that a colleague's
 * change comes back as a conflict to ask about.
 */
#include "GradeLancamento.h"

#include "Contexto.h"
#include "Dataset.h"
#include "DelegadoLinhas.h"
#include "Mensagens.h"
#include "ModeloMarcas.h"
#include "NotaDigitada.h"
#include "Numeros.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace DadosLancamento;

namespace {

const QColor kVerdeClaro(204, 255, 204);
const QColor kAzulPalido(224, 240, 255);
const QColor kAmareloPalido(255, 255, 204);
const QColor kAzulCeu(166, 202, 240);

// Places in a row's values.
enum { vNome = 0, vNota = 1, vCH = 6, vF = 11, vProvaFinal = 16 };

// A null value stays empty instead of becoming 0, so a count nobody entered is told apart from a
// typed 0.
std::optional<int> inteiro(const QVariant &v) { return v.isNull() ? std::nullopt : std::optional<int>(v.toInt()); }

// The grid's columns; 'm' and 'ano' are read when a cell is drawn, not here.
QList<ModeloLinhas::Coluna> colunasLancamento(bool porDisciplina, const ModeloLancamento *m, const ParametrosNotas *ano)
{
    using C = ModeloLinhas::Coluna;
    // a mark, an average or a final exam below the year's marks shows in red
    auto abaixoDe = [ano](bool provaFinal) {
        // The comparison is in hundredths on both sides. An empty mark gives the invalid QColor,
        // so a cell with nothing entered does not turn red.
        return [ano, provaFinal](const QVariant &v, int) {
            const std::optional<qint64> c = ColunasNota::centesimos(v);
            const int limite = provaFinal ? ano->notaProvaFinal : ano->media;
            return c && CalculoNotas::abaixo(int(*c), limite) ? QColor(Qt::red) : QColor();
        };
    };
    auto media = [m](bool parcial) {
        // The averages come from the fields the model has already worked out for the row, not from
        // the cells; the cell stays empty until 'calculado' is set.
        return [m, parcial](const ModeloLinhas &, int linha) {
            const CamposNota c = m->campos(linha);
            return c.calculado ? QVariant(qint64(parcial ? c.mediaParcial : c.mediaFinal)) : QVariant();
        };
    };
    const auto mostraNota = [](const QVariant &v) { return NotaDigitada::mostra(ColunasNota::centesimos(v)); };
    QList<C> cs;
    cs << C{.titulo = porDisciplina ? QStringLiteral("Aluno") : QStringLiteral("Disciplina"), .campo = vNome};
    // The order of appending fixes the column numbers, which colunaNota and the Posicao enum rely
    // on: k = 0 gives columns 1, 2 and 3, and k = 4 gives 13, 14 and 15. Places in the row's
    // values are grouped otherwise: Nota5 is column 13 but value 5. Each cs.last() means the
    // column appended just before it.
    for (int k = 0; k < 5; ++k) {
        cs << ColunasNota::nota(QStringLiteral("Nota%1").arg(k + 1), vNota + k, kVerdeClaro);
        cs.last().corTexto = abaixoDe(false);
        cs << ColunasNota::inteiro(QStringLiteral("CH%1").arg(k + 1), vCH + k, kAzulPalido);
        cs << ColunasNota::inteiro(QStringLiteral("F%1").arg(k + 1), vF + k, kAmareloPalido);
        cs.last().editavel = !porDisciplina && k == 4;   // F5, by student only
    }
    cs << C{.titulo = QStringLiteral("MP"),
            .tipo = C::Calculada,
            .mostra = mostraNota,
            .calcula = media(true),
            .corTexto = abaixoDe(false)};
    cs << ColunasNota::nota(QStringLiteral("PF"), vProvaFinal);
    cs.last().corTexto = abaixoDe(true);
    cs << C{.titulo = QStringLiteral("MF"),
            .tipo = C::Calculada,
            .mostra = mostraNota,
            .calcula = media(false),
            .corTexto = abaixoDe(false)};
    cs << C{.titulo = QStringLiteral("dispensa"),
            .tipo = C::Calculada,
            .calcula = [m](const ModeloLinhas &, int linha) { return QVariant(m->campos(linha).dispensa); }};
    // an exempt student's row shows in sky blue
    for (C &c : cs)
        c.corFundo = [m](const QVariant &, int linha) {
            // Each column gets the same test, so the whole row changes colour and not just one
            // cell.
            return m->campos(linha).dispensa == QLatin1String("S") ? kAzulCeu : QColor();
        };
    return cs;
}

} // namespace

// --- the model ---------------------------------------------------------------------

ModeloLancamento::ModeloLancamento(bool porDisciplina, QObject *pai)
    : ModeloLinhas(colunasLancamento(porDisciplina, this, &m_ano), pai), m_porDisciplina(porDisciplina)
{
}

// linhasCarregadas calculates from m_entradas and m_ano, so both are set before the base class
// receives the values.
void ModeloLancamento::carrega(const QList<LinhaEntrada> &linhas, const ParametrosNotas &ano)
{
    m_entradas = linhas;
    m_ano = ano;
    QList<Linha> valores;
    for (const LinhaEntrada &e : linhas) {
        // The values must follow the places of the enum above: the name at 0, marks at 1 to 5,
        // lessons at 6 to 10, absences at 11 to 15 and the final exam at 16, 17 in all. That is
        // why 'ch' goes before 'f' in the loop below.
        Linha l{e.codigo, {m_porDisciplina ? e.aluno1 : e.diciplina1}};
        for (const std::optional<qint64> &n : e.nota)
            l.valores << ColunasNota::valor(n);
        for (const auto &periodos : {e.ch, e.f})
            for (const std::optional<int> &v : periodos)
                l.valores << (v ? QVariant(*v) : QVariant());
        l.valores << ColunasNota::valor(e.provaFinal);
        valores << l;
    }
    ModeloLinhas::carrega(valores);
}

// Works on a copy of the entry and replaces only the marks, lessons, absences and final exam, so
// what the grid does not show goes back to the save as it was read. A place absent from the row
// becomes an empty value.
LinhaEntrada ModeloLancamento::comValores(LinhaEntrada e, const Linha &l)
{
    for (int k = 0; k < 5; ++k) {
        e.nota[k] = ColunasNota::centesimos(l.valores.value(vNota + k));
        e.ch[k] = inteiro(l.valores.value(vCH + k));
        e.f[k] = inteiro(l.valores.value(vF + k));
    }
    e.provaFinal = ColunasNota::centesimos(l.valores.value(vProvaFinal));
    return e;
}

// This and entradaLida start from the same entry of m_entradas, so the two differ only in values
// held by the grid. A row out of range gives a default entry.
LinhaEntrada ModeloLancamento::entrada(int linha) const
{
    return comValores(m_entradas.value(linha), linhas().value(linha));
}

LinhaEntrada ModeloLancamento::entradaLida(int linha) const
{
    return comValores(m_entradas.value(linha), lidas().value(linha));
}

// Changing only the value as read leaves the typed one in place, so the row still differs and is
// saved in the next round; with 'mostra' the two become equal for this field. Place 0 is value 1
// (Nota1), place 5 is value 6 (CH1) and place 15 is value 16 (the final exam).
void ModeloLancamento::valorArmazenado(int linha, int posicao, std::optional<qint64> valor, bool mostra)
{
    // the places of a save follow the row's values after the name
    const int campo = vNota + posicao;
    // Marks and counts take the same form here as in carrega: a mark goes through
    // ColunasNota::valor, a count is a plain int, and an empty one is a null QVariant.
    const QVariant v =
        posicaoDeNota(posicao) ? ColunasNota::valor(valor) : (valor ? QVariant(int(*valor)) : QVariant());
    defineLido(linha, campo, v);
    if (mostra)
        defineValor(linha, campo, v);
}

void ModeloLancamento::linhasCarregadas()
{
    // m_campos is parallel to the rows: entry i belongs to row i, so it is rebuilt whole whenever
    // the rows are replaced.
    m_campos.clear();
    for (int i = 0; i < linhas().size(); ++i)
        m_campos << DadosLancamento::calcula(entrada(i), m_ano);
}

// Replaces the row's entry in place, so m_campos must already hold one for it.
void ModeloLancamento::linhaMudou(int linha) { m_campos[linha] = DadosLancamento::calcula(entrada(linha), m_ano); }

// --- the window ------------------------------------------------------------------------

JanelaLancamento::JanelaLancamento(bool porDisciplina, QWidget *pai, const QString &conexao)
    : TJanela(pai, conexao)
{
    Modelo = new ModeloLancamento(porDisciplina, this);
    Modelo->setSomenteLeitura(somenteLeitura());
    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->setModel(Modelo);
    Grade->setItemDelegate(new DelegadoLinhas(this, [this] { avanca(); }));
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                           | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Tab leaves the grid for the next control; Enter is the key that goes from cell to cell.
    Grade->setTabKeyNavigation(false);
    Grade->setColumnHidden(ModeloLancamento::Dispensa, true);
    Grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grade->installEventFilter(this);
    connect(Modelo, &ModeloLinhas::recusado, this, [this](const QString &m) { Mensagens::avisa(m, this); });
    // Must come after setModel, which gives the view its selection model. The signal comes only on
    // a change of row, so moving along the same row saves nothing yet.
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &anterior) {
                if (anterior.isValid() && Modelo->alterada(anterior.row()))
                    gravaLinha(anterior.row());
            });
    LbNota = new QLabel(this);
    LbNota->setWordWrap(true);
    LbLegenda = new QLabel(QStringLiteral("Aluno com dispensa da disciplina"), this);
    // The same colour as kAzulCeu, which paints the rows this legend explains; change both
    // together.
    LbLegenda->setStyleSheet(QStringLiteral("background-color: rgb(166, 202, 240); padding: 2px;"));
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(1200, 640);
}

void JanelaLancamento::ajustaLarguras()
{
    QHeaderView *h = Grade->horizontalHeader();
    const QFontMetrics fm(Grade->font());
    // "00.00": wider than any mark, average, lesson or absence count a cell shows
    const int valor = fm.horizontalAdvance(QStringLiteral("00.00")) + 2 * fm.averageCharWidth();
    // Column 0 is left out because it stretches. Elsewhere the title's width wins when it is
    // greater than that of the sample value.
    for (int c = 1; c < ModeloLancamento::NumColunas; ++c)
        h->resizeSection(c, qMax(h->sectionSizeHint(c), valor));
}

void JanelaLancamento::aoMostrar() { ajustaLarguras(); }

void JanelaLancamento::definePeriodos(const std::array<bool, 5> &periodos, bool provaFinal)
{
    // The three columns of a period show or hide together: period 2 is columns 4, 5 and 6. MP and
    // MF are not touched.
    for (int k = 1; k <= 5; ++k)
        for (int c = ModeloLancamento::colunaNota(k); c < ModeloLancamento::colunaNota(k) + 3; ++c)
            Grade->setColumnHidden(c, !periodos[k - 1]);
    Grade->setColumnHidden(ModeloLancamento::PF, !provaFinal);
}

bool JanelaLancamento::abre(const FiltroEntrada &filtro, const QString &disciplinaDaRestricao)
{
    // Kept because grava later takes the year from it.
    m_filtro = filtro;
    const TContextoTrabalho &ctx = Contexto();
    const RestricaoProfessor r = RestricaoProfessor::doUsuario(filtro.ano);
    bool ok = true;
    QString erro;
    ParametrosNotas ano;
    QList<LinhaEntrada> linhas = leEntrada(db(), filtro, r, &ok, &erro, &ano);
    if (!ok) {
        Modelo->carrega({}, {});
        Mensagens::erro(QStringLiteral("Problema na geração do filtro!\n") + erro, this);
        return false;
    }
    // nothing read for a teacher: said plainly when the class or subject is not the teacher's
    if (linhas.isEmpty() && r.ativa() && !r.alcanca(db(), filtro.turma, disciplinaDaRestricao, &ok, &erro)) {
        Modelo->carrega({}, {});
        Mensagens::erro(ok ? MensagemSemAtribuicao() : QStringLiteral("Problema na geração do filtro!\n") + erro, this);
        return false;
    }
    // Set after leEntrada has had 'ano' to fill, and in hundredths, the unit the marks are
    // compared in.
    ano.media = int(Numeros::centesimos(ctx.MediaAno));
    ano.notaProvaFinal = int(Numeros::centesimos(ctx.NotaProvaFinalAno));
    // The hook may change the rows, so it runs before the model copies them.
    linhasLidas(linhas);
    Modelo->carrega(linhas, ano);
    return true;
}

void JanelaLancamento::primeiraColunaDeNota()
{
    if (Modelo->rowCount() == 0)
        return;
    // Looks for the first mark column showing: with periods 1 and 2 hidden it is column 7. With
    // all five hidden the name column is taken.
    for (int k = 1; k <= 5; ++k) {
        const int c = ModeloLancamento::colunaNota(k);
        if (!Grade->isColumnHidden(c)) {
            Grade->setCurrentIndex(Modelo->index(0, c));
            return;
        }
    }
    Grade->setCurrentIndex(Modelo->index(0, 0));
}

bool JanelaLancamento::gravaLinha(int linha) { return grava({linha}); }

void JanelaLancamento::confirmaEditor() { DelegadoLinhas::confirmaEditor(Grade); }

bool JanelaLancamento::gravaPendentes()
{
    // Comes first, or a value still in the open editor would be missed by temAlteracoes.
    confirmaEditor();
    if (!Modelo->temAlteracoes())
        return true;
    if (somenteLeitura()) {
        Mensagens::erro(Dataset::mensagemSomenteLeitura(), this);
        return false;
    }
    return grava(Modelo->alteradas());
}

bool JanelaLancamento::grava(const QList<int> &indices)
{
    // each round either saves or asks at least one question, so the user ends it
    for (;;) {
        // only the rows that differ from what was read
        QList<int> linhas;
        QList<LinhaEntrada> lidas, novas;
        // The lists are built again each round, since the answers change which rows still differ.
        // A conflict's index counts in these lists, not in the model: with rows 2, 5 and 7 asked
        // for and 5 unchanged, index 1 is row 7.
        for (int i : indices)
            if (Modelo->alterada(i)) {
                linhas << i;
                lidas << Modelo->entradaLida(i);
                novas << Modelo->entrada(i);
            }
        // Also reached after a conflict, when taking the stored values leaves no row changed; that
        // counts as success.
        if (linhas.isEmpty())
            return true;
        QString erro;
        QList<ConflitoEntrada> conflitos;
        if (gravaEntrada(db(), m_filtro.ano, lidas, novas, RestricaoProfessor::doUsuario(m_filtro.ano), &erro,
                         &conflitos)) {
            // The typed values become the values as read, so these rows no longer count as
            // changed.
            for (int i : linhas)
                Modelo->confirma(i);
            return true;
        }
        // A failure without conflicts has no question that could settle it, so the loop ends here
        // and the rows stay changed.
        if (conflitos.isEmpty()) {
            m_ultimaFalha = erro;
            Mensagens::erro(QStringLiteral("Impossivel Editar o Registro atual.\n") + erro, this);
            return false;
        }
        for (const ConflitoEntrada &c : std::as_const(conflitos)) {
            const int linha = linhas[c.indice];
            Grade->scrollTo(Modelo->index(linha, 0));
            // After "Sim" the next round sends the stored value as the one read, so if it changes
            // yet again the user is asked again.
            const bool substitui =
                Mensagens::pergunta(PerguntaNotaAlterada(c.armazenado, posicaoDeNota(c.posicao)), this);
            // "Sim": the typed value is saved over the one seen; "Não": the grid shows the stored one
            Modelo->valorArmazenado(linha, c.posicao, c.armazenado, !substitui);
        }
    }
}

void JanelaLancamento::avanca()
{
    const QModelIndex atual = Grade->currentIndex();
    if (!atual.isValid() || DelegadoLinhas::avanca(Grade))
        return;
    // There is no next cell, so the row does not change and currentRowChanged will not save it; it
    // is saved here.
    if (Modelo->alterada(atual.row()))
        gravaLinha(atual.row());
    BtFechar->setFocus();
}

bool JanelaLancamento::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == Grade && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Return true keeps Enter from going on to the grid or the dialog.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            avanca();
            return true;
        }
    }
    // On entering the grid with no current cell one is chosen, so typing can start at once; the
    // event still goes on to the base class.
    if (alvo == Grade && e->type() == QEvent::FocusIn && !Grade->currentIndex().isValid())
        primeiraColunaDeNota();
    return TJanela::eventFilter(alvo, e);
}

void JanelaLancamento::closeEvent(QCloseEvent *e)
{
    // a cell being typed into counts as typed
    confirmaEditor();
    if (Modelo->temAlteracoes()) {
        if (Mensagens::pergunta(QStringLiteral("Existem notas alteradas que não foram gravadas. Deseja gravá-las?"), this)) {
            if (!gravaPendentes()) {
                // A failed save keeps the window open with the typed values still in the grid.
                e->ignore();
                return;
            }
        } else {
            // Declining takes the typed values as read, so nothing is left pending and the
            // question does not come up again.
            Modelo->confirmaTodas();
        }
    }
    // QDialog's own closeEvent calls reject(). The flag makes that call go to the base class;
    // without it reject() would call close() again.
    m_fechando = true;
    TJanela::closeEvent(e);
    m_fechando = false;
}

void JanelaLancamento::reject()
{
    // Escape and the close box both go through closeEvent and its question
    if (m_fechando)
        TJanela::reject();
    else
        close();
}
