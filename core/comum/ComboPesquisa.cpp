/*
 * Provides a combo box that holds a key instead of a row number, plus a small button that changes
 * the order of the listed fields. m_keyValue is the lasting state: mostraChave looks up its row
 * and moves the combo there, and linhaEscolhida goes the other way when the user picks a row.
 * Model changes lead back to mostraChave, so a key set before its row arrives shows up later.
 * Field names are matched to model columns by header text, and configura must run whenever the
 * fields or the columns change.
 */
#include "ComboPesquisa.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QTableView>
#include <qdrawutil.h>

namespace {

// Picture of the field-order button: two small arrows, up and down.
QIcon glifoOrdenacao()
{
    QPixmap p(9, 11);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    g.drawPolygon(QPolygon({QPoint(4, 0), QPoint(0, 4), QPoint(8, 4)}));
    g.drawPolygon(QPolygon({QPoint(0, 6), QPoint(8, 6), QPoint(4, 10)}));
    return QIcon(p);
}

// Null equals only null. Otherwise the text decides when the values differ, so a number 7 from the
// model matches a key given as "7".
bool mesmaChave(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

constexpr int larguraBotao = 15;

} // namespace

TEvBtnNumEdit::TEvBtnNumEdit(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("BtOrdenacao"));
    // A click leaves the focus where it was; ordenacaoClicada then gives it to the combo.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setIcon(glifoOrdenacao());
    setIconSize(QSize(9, 11));
}

// Draws two raised lines at rest and one sunken line when pressed, when the picture also moves one
// pixel right and down. In a button 15 wide, the 9-pixel picture starts at x = 3, or at 4 while
// pressed.
void TEvBtnNumEdit::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), palette().button());
    if (isDown()) {
        qDrawShadeRect(&g, rect(), palette(), true, 1);
    } else {
        qDrawShadeRect(&g, rect(), palette(), false, 1);
        qDrawShadeRect(&g, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
    const QPixmap p = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    g.drawPixmap(QRect(QPoint(0, 0), p.deviceIndependentSize().toSize()).translated(
                     (width() - iconSize().width()) / 2 + (isDown() ? 1 : 0),
                     (height() - iconSize().height()) / 2 + (isDown() ? 1 : 0)),
                 p);
}

TXDBLookUp::TXDBLookUp(QWidget *parent) : QComboBox(parent)
{
    m_lista = new QTableView(this);
    m_lista->setObjectName(QStringLiteral("Lista"));
    m_lista->horizontalHeader()->hide();
    m_lista->verticalHeader()->hide();
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setShowGrid(false);
    m_lista->setWordWrap(false);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Fixed, equal row heights let showPopup compute the list height as rows times the default
    // section size.
    m_lista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_lista->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setView(m_lista);

    m_ordenacao = new TEvBtnNumEdit(this);
    m_ordenacao->hide();
    connect(m_ordenacao, &QToolButton::clicked, this, &TXDBLookUp::ordenacaoClicada);
    // Only the user's choices (list, keys, wheel) change the key; the combo's own moves do not.
    connect(this, &QComboBox::activated, this, &TXDBLookUp::linhaEscolhida);
    resize(145, sizeHint().height());
}

// The key survives a change of source. setModel moves the combo to a row of its own choice, and
// the final mostraChave puts it back on the row of the key, or on none.
void TXDBLookUp::setListSource(QAbstractItemModel *fonte)
{
    // Otherwise signals of the previous source would go on moving this combo.
    for (auto &c : m_conexoes)
        disconnect(c);
    m_fonte = fonte;
    // QComboBox does not accept a null model, so an empty one takes its place, while m_fonte stays
    // null to mark that there is no source.
    setModel(fonte ? fonte : new QStandardItemModel(this));
    if (fonte) {
        // a list whose columns come only with its rows (a query opened after the box was made)
        // shows its list field once they come
        m_conexoes[0] = connect(fonte, &QAbstractItemModel::modelReset, this, [this] {
            configura();
            mostraChave();
        });
        m_conexoes[1] = connect(fonte, &QAbstractItemModel::rowsInserted, this, &TXDBLookUp::mostraChave);
        m_conexoes[2] = connect(fonte, &QAbstractItemModel::rowsRemoved, this, &TXDBLookUp::mostraChave);
        m_conexoes[3] = connect(fonte, &QAbstractItemModel::layoutChanged, this, &TXDBLookUp::mostraChave);
    }
    configura();
    mostraChave();
}

void TXDBLookUp::setKeyField(const QString &campo)
{
    m_keyField = campo;
    mostraChave();
}

void TXDBLookUp::setListField(const QString &campos)
{
    m_listField = campos;
    configura();
    posicionaBotao();
    mostraChave();
    update();
}

void TXDBLookUp::setListFieldIndex(int indice)
{
    m_listFieldIndex = indice;
    configura();
    update();
}

// Moves the first field to the end: "Nome;Codigo;Data" becomes "Codigo;Data;Nome". As many turns
// as there are fields restore the first order, and a single field stays unchanged.
QString TXDBLookUp::GiraCampos(const QString &campos)
{
    QStringList nomes = campos.split(u';');
    if (nomes.size() > 1)
        nomes.append(nomes.takeFirst());
    return nomes.join(u';');
}

QStringList TXDBLookUp::campos() const { return m_listField.split(u';'); }

// Column of a field, by the header name of the list source (without regard to case); -1 when none.
int TXDBLookUp::coluna(const QString &campo) const
{
    if (!m_fonte || campo.trimmed().isEmpty())
        return -1;
    for (int c = 0; c < m_fonte->columnCount(); ++c)
        if (m_fonte->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().compare(campo.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Returns the first match when a key occurs twice, and -1 for a null or absent key or an unknown
// key field. A column found by coluna also proves that m_fonte is not null.
int TXDBLookUp::linhaDaChave(const QVariant &chave) const
{
    const int c = coluna(m_keyField);
    if (c < 0 || chave.isNull())
        return -1;
    for (int r = 0; r < m_fonte->rowCount(); ++r)
        if (mesmaChave(m_fonte->index(r, c).data(Qt::EditRole), chave))
            return r;
    return -1;
}

// Shown column (the list field at ListFieldIndex) and the list's columns in the fields' order.
void TXDBLookUp::configura()
{
    const QStringList nomes = campos();
    // An index outside the field list falls back to the first field.
    const int indice = m_listFieldIndex >= 0 && m_listFieldIndex < nomes.size() ? m_listFieldIndex : 0;
    const int mostrada = coluna(nomes.value(indice));
    // A field without a column leaves the shown column as it was.
    if (mostrada >= 0 && mostrada != modelColumn()) {
        const QVariant chave = m_keyValue;
        setModelColumn(mostrada);
        m_keyValue = chave;
    }
    if (!m_fonte)
        return;
    QHeaderView *cab = m_lista->horizontalHeader();
    // Hides everything first, so columns of fields no longer listed disappear too.
    for (int c = 0; c < m_fonte->columnCount(); ++c)
        m_lista->setColumnHidden(c, true);
    int posicao = 0;
    for (const QString &nome : nomes) {
        const int c = coluna(nome);
        if (c < 0)
            continue;
        m_lista->setColumnHidden(c, false);
        // Earlier moves shift the columns, so the current visual position is asked for each time.
        // With columns Nome, Codigo and fields "Codigo;Nome", Codigo moves from 1 to 0, and Nome
        // is then found at 1. Fields without a column use up no position.
        cab->moveSection(cab->visualIndex(c), posicao++);
    }
}

void TXDBLookUp::setKeyValue(const QVariant &valor)
{
    // The type counts here as well: replacing 7 by "7" is stored and signalled, although both show
    // the same row.
    if (mesmaChave(valor, m_keyValue) && valor.typeId() == m_keyValue.typeId())
        return;
    m_keyValue = valor;
    mostraChave();
    emit KeyValueChanged(m_keyValue);
}

// Moves only the display and leaves the key alone. A key without a row gives -1, which shows
// nothing but keeps the key for when its row arrives.
void TXDBLookUp::mostraChave()
{
    const int linha = linhaDaChave(m_keyValue);
    if (linha != currentIndex())
        setCurrentIndex(linha);
}

void TXDBLookUp::linhaEscolhida(int linha)
{
    if (m_readOnly) {
        // The combo has already moved to the chosen row, so it is sent back to the row of the key.
        mostraChave();
        return;
    }
    const int c = coluna(m_keyField);
    if (c < 0 || linha < 0)
        return;
    const QVariant chave = m_fonte->index(linha, c).data(Qt::EditRole);
    if (mesmaChave(chave, m_keyValue))
        return;
    // Set directly because the combo already stands on the chosen row; setKeyValue would look the
    // key up again and could jump to an earlier row with the same key.
    m_keyValue = chave;
    emit KeyValueChanged(m_keyValue);
}

bool TXDBLookUp::ListVisible() const { return m_lista->isVisible(); }

void TXDBLookUp::showPopup()
{
    if (ListVisible() || !m_fonte)
        return;
    // Both signals come before the columns and the row are set, so changes that a handler makes to
    // the list are still taken into account.
    emit OnClickOrdenacao();
    emit OnDropDown();
    configura();
    setMaxVisibleItems(m_linhas);
    mostraChave();
    const int largura = m_larguraLista > 0 ? m_larguraLista : width();
    m_lista->horizontalHeader()->setStretchLastSection(true);
    m_lista->resizeColumnsToContents();
    QComboBox::showPopup();

    // The list goes under the control (above it when it would leave the screen), DropDownRows
    // rows high, aligned as DropDownAlign says (mirrored for right-to-left).
    QWidget *janela = m_lista->window();
    // The geometry below is meant for a separate popup window; if the list sits in the control's
    // own window, that window would be moved instead.
    if (janela == window())
        return;
    // An empty list still gets the height of one row.
    const int linhas = std::max(1, std::min(m_linhas, m_fonte->rowCount()));
    // What the popup window needs beyond the rows themselves, such as its frame. With 3 rows of 20
    // pixels and 2 extra, the height is 62.
    const int moldura = janela->height() - m_lista->viewport()->height();
    const int altura = linhas * m_lista->verticalHeader()->defaultSectionSize() + std::max(0, moldura);
    Alinhamento a = m_alinhamento;
    if (layoutDirection() == Qt::RightToLeft && a != Centro)
        a = a == Esquerda ? Direita : Esquerda;
    const QPoint canto = mapToGlobal(QPoint(0, 0));
    int x = canto.x();
    // For a control at x = 400, 145 wide, and a list of 300, right alignment gives 400 + 145 - 300
    // = 245 and centring gives 323.
    if (a == Direita)
        x = canto.x() + width() - largura;
    else if (a == Centro)
        x = canto.x() + (width() - largura) / 2;
    int y = canto.y() + height();
    const QRect tela = screen() ? screen()->availableGeometry() : QRect();
    // Goes above only if it fits there; when neither side has room it stays below.
    if (tela.isValid() && y + altura > tela.bottom() && canto.y() - altura >= tela.top())
        y = canto.y() - altura;
    janela->setGeometry(x, y, largura, altura);
    // Comes last, since the new height decides which rows are in view.
    m_lista->scrollTo(m_lista->currentIndex());
}

void TXDBLookUp::hidePopup()
{
    // Noted before the base class hides the list, so OnCloseUp is sent only when a list was really
    // open.
    const bool visivel = ListVisible();
    QComboBox::hidePopup();
    if (visivel)
        emit OnCloseUp();
}

void TXDBLookUp::keyPressEvent(QKeyEvent *e)
{
    // Alt with an arrow opens or closes the list even when read-only; linhaEscolhida is what then
    // keeps the key unchanged.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && (e->modifiers() & Qt::AltModifier)) {
        if (ListVisible())
            hidePopup();
        else
            showPopup();
        return;
    }
    // Tab and Shift+Tab still pass, so the focus can leave a read-only control. Other keys are
    // left to the parent.
    if (m_readOnly && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TXDBLookUp::wheelEvent(QWheelEvent *e)
{
    if (m_readOnly) {
        // An ignored wheel event goes on to the parent, so a scrolling area around the control can
        // still scroll.
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void TXDBLookUp::ordenacaoClicada()
{
    // The fields turn first, so the list opens in the new order with the new first field in front.
    setListField(GiraCampos(m_listField));
    showPopup();
    setFocus(Qt::OtherFocusReason);
}

void TXDBLookUp::resizeEvent(QResizeEvent *e)
{
    QComboBox::resizeEvent(e);
    posicionaBotao();
}

// 35 pixels from the right edge, 15 wide, 4 less high than the control; only with more than one list field.
void TXDBLookUp::posicionaBotao()
{
    // In a control 145 wide the button covers x = 110 to 124. paintEvent reads this position to
    // know where its text must end.
    m_ordenacao->setGeometry(width() - 35, 2, larguraBotao, height() - 4);
    m_ordenacao->setVisible(m_listField.contains(u';'));
}

void TXDBLookUp::paintEvent(QPaintEvent *e)
{
    // Asks about visibility relative to the combo, so the answer does not depend on whether the
    // window itself is on screen.
    if (!m_ordenacao->isVisibleTo(this)) {
        QComboBox::paintEvent(e);
        return;
    }
    // With the field-order button the text is drawn left-aligned in a narrower area.
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString texto = opt.currentText;
    // The style gets no text, because the text is drawn below in the narrower area.
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    QRect area = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    area.setRight(std::min(area.right(), m_ordenacao->x() - 2));
    area.adjust(2, 0, 0, 0);
    // While the list is open the control is drawn without highlight, even with the focus, so text
    // colour, background and focus frame all test the same condition.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                             hasFocus() && !ListVisible() ? QPalette::HighlightedText : QPalette::Text));
    if (hasFocus() && !ListVisible())
        p.fillRect(area, palette().highlight());
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(texto, Qt::ElideRight, area.width()));
    if (hasFocus() && !ListVisible()) {
        QStyleOptionFocusRect foco;
        foco.initFrom(this);
        foco.rect = area;
        p.drawPrimitive(QStyle::PE_FrameFocusRect, foco);
    }
}
