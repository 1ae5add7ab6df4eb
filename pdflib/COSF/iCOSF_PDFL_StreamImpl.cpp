#include "COSF/iCOSF_PDFL_StreamImpl.h"

#include <memory>

#include "COSF/iCOSF_PDFL_StmRdStCore.h"
#include "FILT/FILT_Filter.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/stream/GLOB_FilterChain.h"
#include "PDFL/PDFL_CosCalls5.h"

namespace
{
iCOSF_PDFL_StmRdStCore& HostState(iGLOB_StreamReadStateCore& state)
{
    return static_cast<iCOSF_PDFL_StmRdStCore&>(state);
}

bool IsNull(const GLOB_Object& object)
{
    return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
}
}  // namespace

iCOSF_PDFL_StreamImpl::iCOSF_PDFL_StreamImpl(PDFL_CosObj stream, const GLIB_MessageDispatcher& docDispatcher)
    : iGLOB_StreamData_Impl(docDispatcher), m_Stream(stream)
{
}

iCOSF_PDFL_StreamImpl::~iCOSF_PDFL_StreamImpl() = default;

bool iCOSF_PDFL_StreamImpl::IsSameSource(const iGLOB_StreamData_Impl& other) const
{
    const auto* host = dynamic_cast<const iCOSF_PDFL_StreamImpl*>(&other);
    return host && PDFL_CosCall1(m_Stream, host->m_Stream) != 0;
}

uint32_t iCOSF_PDFL_StreamImpl::GetRawPosition() const
{
    try {
        const std::int32_t position = PDFL_CosCall33(m_Stream);
        return position < 0 ? 0 : static_cast<uint32_t>(position);
    } catch (const GLIB_Exception&) {
        return 0;
    }
}

uint32_t iCOSF_PDFL_StreamImpl::GetRawLength() const
{
    const std::int32_t length = PDFL_CosCall30(m_Stream);
    return length < 0 ? 0 : static_cast<uint32_t>(length);
}

iGLOB_StreamReadStateCore* iCOSF_PDFL_StreamImpl::OpenReadState(int32_t raw, const GLOB_Object& filter,
                                                                const GLOB_Object& parameters)
{
    auto state = std::make_unique<iCOSF_PDFL_StmRdStCore>();
    std::uint16_t mode = kModeStored;
    if (raw == 2) {
        mode = kModeRawHost;
    } else if (raw == 0 && !IsNull(filter)) {
        // The object layer decodes what it knows; the host decodes the rest.
        try {
            std::unique_ptr<FILT_Filter> chain(GLOB_MakeFilterChain(filter, parameters, GLOB_FilterDecode));
            state->SetFilters(filter, parameters);
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() != GLOB_ErrUnknownFilter)
                throw;
            mode = kModeDecoded;
        }
    }
    if (IsNull(filter))
        SetDecodedLength(GetRawLength());
    state->SetHostStream(PDFL_CosCall32(m_Stream, mode), mode);
    return state.release();
}

void iCOSF_PDFL_StreamImpl::RewindReadState(iGLOB_StreamReadStateCore& state)
{
    iCOSF_PDFL_StmRdStCore& host = HostState(state);
    const std::uint16_t mode = host.Close();
    host.SetHostStream(PDFL_CosCall32(m_Stream, mode), mode);
}

void iCOSF_PDFL_StreamImpl::Read(iGLOB_StreamReadStateCore& state)
{
    FILT_FilterBuffer block;
    HostState(state).ReadBlock(block);
    state.CopyBuffer(block);
    state.AddRawTotal(static_cast<uint32_t>(block.DataAvailable()));
}

void iCOSF_PDFL_StreamImpl::SeekRaw(iGLOB_StreamReadStateCore&, uint32_t)
{
    GLIB_LogMessage(0, "Logic error; iCOSF_PDFL_StreamImpl::SeekRaw() isn't supported.", "iCOSF_PDFL_StreamImpl",
                    __LINE__);
}

void iCOSF_PDFL_StreamImpl::CloseReadState(iGLOB_StreamReadStateCore& state)
{
    HostState(state).Close();
}
