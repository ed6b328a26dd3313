// The direct-access file layer in one include, with a map of its parts.
//
//   dhs_control.h        control block, IDHS00, CMSG00, print-unit lines
//   dhs_services.h       services taken from the toolkit and record store
//   cio.h                CIO catalogue (ICAT00 ...) and transfers (IOUT00 ...)
//   dhs_open.h           OPEN00 and its steps, NWSI02, MDPR02, MDCI02
//   buffer_pool.h        IBGT02, IBTS02, IBRD02, IBWT02, IBFREE
//   md_transfer.h        MARS02, MAWS02, MARD02, MARI02, MAWI02, MDIP02,
//                        SWPI73, TXCV73 and the pointer-unit table
//   cd_array.h           NCDR01, NCDW01, ICDR00, CDAC01, RECD03
//   allocation.h         IAMD03, IAMS03, IAMI03, REMS03, REMI03, IACD03,
//                        CDSP03, DHSDMP, ALMD03
//   md_open.h            MAOP02 and the header-chain layout
//   flush_trace.h        FLSH02, HCHK02, IOTR02, CLOS02, MDCL02
//   data_group_lookup.h  FDGR73
//   byte_stream.h        byte-stream helpers of the graphics drivers
#pragma once

#include "files/allocation.h"
#include "files/buffer_pool.h"
#include "files/byte_stream.h"
#include "files/cd_array.h"
#include "files/cio.h"
#include "files/data_group_lookup.h"
#include "files/dhs_control.h"
#include "files/dhs_open.h"
#include "files/dhs_services.h"
#include "files/flush_trace.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
