! The exported spectrum routine called from Fortran through wavesp_.
program wavesp_fortran_test
  implicit none
  integer(4) :: icode, n, istat, i
  real(4) :: w(4000), s(4000), hs, per, alpha, wp, u, gam, siga, sigb, g
  real(8) :: m0
  icode = 1
  n = 4000
  do i = 1, n
    w(i) = 0.005 + 0.005 * real(i - 1)
  end do
  hs = 3.0
  per = 8.0
  alpha = 0.0
  wp = 0.0
  u = 0.0
  gam = 3.3
  siga = 0.07
  sigb = 0.09
  g = 9.81
  istat = 0
  call wavesp(icode, n, w, s, hs, per, alpha, wp, u, gam, siga, sigb, g, istat)
  m0 = 0.0d0
  do i = 1, n - 1
    m0 = m0 + 0.5d0 * (w(i + 1) - w(i)) * (s(i) + s(i + 1))
  end do
  if (istat /= 0 .or. abs(16.0d0 * m0 / 9.0d0 - 1.0d0) > 1.0d-3 .or. wp <= 0.0) then
    print *, 'FAILED', istat, m0, wp
    stop 1
  end if
  icode = 99
  call wavesp(icode, n, w, s, hs, per, alpha, wp, u, gam, siga, sigb, g, istat)
  if (istat /= -1) then
    print *, 'FAILED unknown code', istat
    stop 1
  end if
  print *, 'wavesp Fortran interface: all checks passed'
end program wavesp_fortran_test
