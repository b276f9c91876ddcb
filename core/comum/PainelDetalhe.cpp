/*
 * Shows the detail rows of a register's record in a read-only grid and edits one row at a time in
 * a form. Button clicks go to aciona(), which checks the states, calls the detail dataset and ends
 * in atualiza(); that dataset's signals lead there too, so fields and buttons follow its state.
 * Signals of the register's own dataset lead to leDoRegistro(), which reads the rows again when a
 * leLinhas callback is set. Saving moves the controls' values into the dataset through the mapper
 * and then posts the row.
 */
#include "PainelDetalhe.h"

#include "Cadastro.h"
#include "ControlesVinculados.h"
#include "Mensagens.h"
#include "ModeloDataset.h"

#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TPainelDetalhe::TPainelDetalhe(TF_Cadastro *registro, Dataset *detalhe, const QString &titulo, QWidget *pai)
    : QGroupBox(titulo, pai), m_registro(registro), m_ds(detalhe)
{
    Q_ASSERT(registro && detalhe);
    // the columns of the grid and of the form are known once the dataset is open
    if (!detalhe->Active())
        detalhe->Open();
    registro->somenteLeituraTambem(detalhe);

    m_raiz = new QVBoxLayout(this);
    m_grade = new QTableView(this);
    m_grade->setAccessibleName(titulo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_raiz->addWidget(m_grade, 1);
    m_form = new QFormLayout;
    m_raiz->addLayout(m_form);
    m_linhaBotoes = new QHBoxLayout;
    m_raiz->addLayout(m_linhaBotoes);

    m_modeloForm = new ModeloDataset(detalhe, {}, this);
    m_mapa = new QDataWidgetMapper(this);
    m_modeloForm->ligaMapeador(m_mapa);
    // Empty lists give the grid a first model; a later call replaces it.
    colunas({}, {});

    for (auto sinal : {&Dataset::estadoMudou, &Dataset::registroMudou, &Dataset::dadosMudaram})
        connect(detalhe, sinal, this, &TPainelDetalhe::atualiza);
    Dataset *mestre = registro->dataset();
    // The register's state counts as well as its record: once it leaves browsing, temRegistro() is
    // false and Novo, Exclui and Edita are disabled.
    for (auto sinal : {&Dataset::estadoMudou, &Dataset::registroMudou, &Dataset::dadosMudaram})
        connect(mestre, sinal, this, &TPainelDetalhe::leDoRegistro);
    atualiza();
}

TPainelDetalhe::~TPainelDetalhe()
{
    // a row left pending would hold its row lock
    if (editando())
        m_ds->Cancel();
}

// Controls are tabbed in the order they are added. m_campos and m_colunasCampos grow together,
// because grava() pairs them by index.
void TPainelDetalhe::adicionaControle(const QString &rotulo, const QString &campo, QWidget *controle)
{
    controle->setParent(this);
    auto *l = new QLabel(rotulo, this);
    l->setBuddy(controle);
    m_form->addRow(l, controle);
    if (!m_campos.isEmpty() && m_campos.last())
        QWidget::setTabOrder(m_campos.last(), controle);
    m_campos << controle;
    m_colunasCampos << campo;
    // A column the model does not know gives a negative index: the control is shown but not
    // mapped, and grava() skips its check.
    const int c = m_modeloForm->coluna(campo);
    if (c >= 0)
        m_mapa->addMapping(controle, c);
    // addMapping() does not fill the control by itself, so the mapper is positioned again.
    m_modeloForm->posicionaMapeador(m_mapa);
    atualiza();
}

void TPainelDetalhe::colunas(const QStringList &campos, const QStringList &titulos)
{
    auto *novo = new ModeloDataset(m_ds, campos, this);
    novo->setEditavel(false);
    if (!titulos.isEmpty())
        novo->defineTitulos(titulos);
    // The grid gets the new model before the old one is deleted, so it is not left on a deleted
    // model.
    novo->ligaGrade(m_grade);
    delete m_modeloGrade;
    m_modeloGrade = novo;
}

void TPainelDetalhe::gradeNoFim()
{
    // A box layout keeps the order of adding, so taking the grid out and adding it again puts it
    // below the form and the buttons; its stretch of 1 has to be given again.
    m_raiz->removeWidget(m_grade);
    m_raiz->addWidget(m_grade, 1);
}

QAbstractButton *TPainelDetalhe::novoBotao(Acao acao, QAbstractButton *b)
{
    m_linhaBotoes->addWidget(b);
    // atualiza() enables and disables the buttons through this map, so a button left out of it
    // would not follow the state.
    m_botoes.insert(acao, b);
    connect(b, &QAbstractButton::clicked, this, [this, acao] { aciona(acao); });
    return b;
}

void TPainelDetalhe::botoes(const QList<Botao> &lista)
{
    for (const Botao &b : lista) {
        auto *p = new QPushButton(b.texto, this);
        p->setObjectName(b.nome);
        p->setAutoDefault(false);
        novoBotao(b.acao, p);
    }
    m_linhaBotoes->addStretch(1);
    atualiza();
}

void TPainelDetalhe::navegador(const QList<Acao> &acoes)
{
    // Both tables are indexed by the Acao value and must keep the enum's order, as must habilita
    // in atualiza(): value 2 gives "+" and "Insere Registro".
    static const char *const glifos[] = {"◀", "▶", "+", "−", "▲", "✓", "✗", "↻"};
    static const char *const dicas[] = {"Registro Anterior", "Próximo Registro", "Insere Registro",  "Deleta Registro",
                                        "Edita Registro",    "Grava Registro",   "Cancela Registro", "Atualiza Dados"};
    m_linhaBotoes->setSpacing(0);
    for (Acao a : acoes) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(glifos[a]));
        b->setToolTip(QString::fromUtf8(dicas[a]));
        b->setAccessibleName(QString::fromUtf8(dicas[a]));
        novoBotao(a, b);
    }
    m_linhaBotoes->addStretch(1);
    atualiza();
}

bool TPainelDetalhe::editando() const
{
    return m_ds && (m_ds->State() == Dataset::Editando || m_ds->State() == Dataset::Inserindo);
}

bool TPainelDetalhe::temRegistro() const
{
    // the rows belong to a saved record shown in browse state
    Dataset *r = m_registro ? m_registro->dataset() : nullptr;
    return r && r->Active() && r->State() == Dataset::Navegando && !r->IsEmpty();
}

void TPainelDetalhe::atualiza()
{
    if (!m_ds || !m_registro)
        return;
    const bool ro = m_registro->somenteLeitura();
    const bool ed = editando();
    const bool registro = temRegistro();
    const bool linha = m_ds->Active() && !m_ds->IsEmpty();
    for (QWidget *c : std::as_const(m_campos))
        if (c)
            c->setEnabled(ed && !ro);
    // Indexed by the Acao value. With a row in editing, the register browsing a saved record and
    // changes allowed, ed is true: Exclui, Grava and Cancela are enabled, the other five disabled.
    const bool habilita[] = {
        !ed,                                                             // Anterior
        !ed,                                                             // Proximo
        registro && !ed && !ro,                                          // Novo
        registro && !ro && linha && m_ds->State() != Dataset::Inserindo, // Exclui
        registro && !ed && !ro && linha,                                 // Edita
        ed && !ro,                                                       // Grava
        ed && !ro,                                                       // Cancela
        !ed,                                                             // Atualiza
    };
    for (auto it = m_botoes.cbegin(); it != m_botoes.cend(); ++it)
        it.value()->setEnabled(habilita[it.key()]);
}

// campoFoco comes first when set; otherwise the first enabled control is taken, so atualiza() has
// to run before this to enable the fields.
void TPainelDetalhe::focaCampo()
{
    QWidget *alvo = campoFoco;
    for (int i = 0; !alvo && i < m_campos.size(); ++i)
        if (m_campos[i] && m_campos[i]->isEnabled())
            alvo = m_campos[i];
    if (alvo)
        alvo->setFocus();
}

// Each action tests its conditions here again, whatever the state of its button, and a refused one
// still ends in atualiza().
void TPainelDetalhe::aciona(Acao acao)
{
    if (!m_ds || !m_registro)
        return;
    const bool ro = m_registro->somenteLeitura();
    const bool ed = editando();
    const bool vazio = !m_ds->Active() || m_ds->IsEmpty();
    switch (acao) {
    case Anterior:
        if (!ed)
            m_ds->Prior();
        break;
    case Proximo:
        if (!ed)
            m_ds->Next();
        break;
    case Atualiza:
        if (!ed)
            m_ds->Refresh();
        break;
    case Novo:
        if (ro || !temRegistro())
            break;
        // A row still pending is dropped, not saved, before the new one is appended.
        if (ed)
            m_ds->Cancel();
        if (!m_ds->Append()) {
            Mensagens::erro(m_ds->UltimoErro(), this);
            break;
        }
        // Runs before the mapper is positioned and reverted, so that the values it puts in the new
        // row reach the controls.
        if (novaLinha)
            novaLinha(*m_ds);
        m_modeloForm->posicionaMapeador(m_mapa);
        m_mapa->revert();
        atualiza();
        focaCampo();
        break;
    case Edita:
        if (ed || ro || vazio || !temRegistro())
            break;
        if (!m_ds->Edit()) {
            Mensagens::erro(m_ds->UltimoErro(), this);
            break;
        }
        atualiza();
        focaCampo();
        break;
    case Exclui:
        if (ro || vazio || m_ds->State() == Dataset::Inserindo || !temRegistro())
            break;
        // Delete() runs only after a yes, and the error is shown only when Delete() then fails; a
        // no ends quietly.
        if (Mensagens::pergunta(pergunta, this) && !m_ds->Delete())
            Mensagens::erro(m_ds->UltimoErro(), this);
        break;
    case Grava: grava(); break;
    case Cancela:
        if (ed)
            m_ds->Cancel();
        // Done even with nothing pending: the controls go back to what the current row holds.
        m_modeloForm->posicionaMapeador(m_mapa);
        m_mapa->revert();
        break;
    }
    atualiza();
}

// True only after Post() succeeds. The controls are all checked before the first value is
// submitted, so a refused one leaves the row's columns as they were and takes the focus.
bool TPainelDetalhe::grava()
{
    if (!editando() || !m_registro || m_registro->somenteLeitura())
        return false;
    // what a control holds that its column cannot take is refused, naming the field
    for (int i = 0; i < m_campos.size(); ++i) {
        QWidget *w = m_campos[i];
        if (!w || m_modeloForm->coluna(m_colunasCampos[i]) < 0)
            continue;
        const QString mensagem = ValorRecusado(w, m_ds->FieldByName(m_colunasCampos[i]).tipo());
        if (!mensagem.isEmpty()) {
            Mensagens::avisa(mensagem, this);
            w->setFocus();
            return false;
        }
    }
    // The order matters: the typed values go in first, antesDeGravar then sees them and can
    // complete or change them, and Post() comes last.
    m_mapa->submit();
    if (antesDeGravar)
        antesDeGravar(*m_ds);
    if (!m_ds->Post()) {
        // refused (a repeated row, a required column): reported, and the row stays as typed
        Mensagens::erro(m_ds->UltimoErro(), this);
        return false;
    }
    atualiza();
    return true;
}

void TPainelDetalhe::leDoRegistro()
{
    if (!m_ds)
        return;
    if (leLinhas) {
        // The rows are about to be read again, so a pending one is cancelled first. Without
        // leLinhas a pending row is left alone and only the enabled states are refreshed.
        if (editando())
            m_ds->Cancel();
        leLinhas(*m_ds);
    }
    atualiza();
}

void TPainelDetalhe::showEvent(QShowEvent *e)
{
    QGroupBox::showEvent(e);
    if (m_mostrado)
        return;
    // The first reading waits for the first show, when a leLinhas set after construction is in
    // place; later shows do not read again, since the register's signals do that.
    m_mostrado = true;
    leDoRegistro();
}
