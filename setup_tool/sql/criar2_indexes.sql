ALTER TABLE `tconf`
  ADD PRIMARY KEY (`Controle`);
