-- Auto-increment columns of the tables of criar1; each column is
-- already the primary key (criar2).

ALTER TABLE `tempresa`
  MODIFY `Codigo` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `tareas`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

ALTER TABLE `tinventario`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

ALTER TABLE `tatestados`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

ALTER TABLE `tmatricula1`
  MODIFY `Codigo` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `ttransferido`
  MODIFY `Codigo` int(11) NOT NULL AUTO_INCREMENT;

ALTER TABLE `trotas`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;


-- tnota
ALTER TABLE `tnota`
  MODIFY `Codigo` int(11) NOT NULL AUTO_INCREMENT;

-- titemturma
ALTER TABLE `titemturma`
  MODIFY `Codigo` int(11) NOT NULL AUTO_INCREMENT;

-- tresultado
ALTER TABLE `tresultado`
  MODIFY `Codigo` int(11) NOT NULL AUTO_INCREMENT;

-- tdiagnostico
ALTER TABLE `tdiagnostico`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

-- tatrasado
ALTER TABLE `tatrasado`
  MODIFY `Controle` int(11) NOT NULL AUTO_INCREMENT;

-- thistorico1
ALTER TABLE `thistorico1`
  MODIFY `codigo` int(11) NOT NULL AUTO_INCREMENT;

-- titemhistorico1
ALTER TABLE `titemhistorico1`
  MODIFY `Codigo` int(11) NOT NULL AUTO_INCREMENT;

-- titemhistoricotemp1
ALTER TABLE `titemhistoricotemp1`
  MODIFY `Codigo` int(11) NOT NULL AUTO_INCREMENT;

-- tmetodologia
ALTER TABLE `tmetodologia`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

-- trecursos
ALTER TABLE `trecursos`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

-- tavaliacao
ALTER TABLE `tavaliacao`
  MODIFY `Codigo` int(11) NOT NULL AUTO_INCREMENT;

-- ttemas
ALTER TABLE `ttemas`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

-- tcompeteesp
ALTER TABLE `tcompeteesp`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

-- tplanoanual
ALTER TABLE `tplanoanual`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

-- tplanobimestre
ALTER TABLE `tplanobimestre`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

-- tplanoaula
ALTER TABLE `tplanoaula`
  MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT;

-- distribui
ALTER TABLE `distribui`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;

-- taproveita
ALTER TABLE `taproveita`
  MODIFY `id` int(11) NOT NULL AUTO_INCREMENT;
