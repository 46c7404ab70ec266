'use strict';
// Held point-of-sale orders: the whole order map kept under its hold id, one copy per id, for
// the members of the order's business. Holding the same order again replaces its copy; a held
// order is listed, read and deleted only by members of its own business.

const { HttpError, isPlainObject } = require('./http_util');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const MAX_HOLD_ID = 128;
const HOLD_PREFIX = 'hold:';

// A held dine-in order keeps its table: while the hold names it the table is bound to "hold:" +
// the hold id, so no other sale sits down there, and the till frees it when the hold is deleted.
// Checked before anything is written; gives the step that binds the named table and frees a
// table the hold named before and names no longer.
function holdTableStep(store, businessId, holdId, order)
{
    const binding = HOLD_PREFIX + holdId;
    const tables = (store.state.restaurantTables || []).filter((t) => t.businessId === businessId);
    const occupied = (t) => text(t.status).toUpperCase() === 'OCCUPIED';
    const wanted = text(order.restaurantTableId);
    let target = null;
    if (wanted) {
        target = tables.find((t) => t.id === wanted);
        if (!target)
            throw new HttpError(422, 'VALIDATION_ERROR', 'The table is not one of this business.', {restaurantTableId : 'unknown'});
        if (target.isActive === false || (text(target.mergedGroupId) && target.isMergePrimary !== true))
            throw new HttpError(409, 'TABLE_NOT_SELECTABLE', 'This table cannot be picked.');
        if (occupied(target) && text(target.currentPosOrderId) !== binding)
            throw new HttpError(409, 'TABLE_IN_USE', 'This table is already in use');
    }
    const left = tables.filter((t) => t !== target && occupied(t) && text(t.currentPosOrderId) === binding);
    return () => {
        for (const table of left)
            store.replaceRecord('restaurantTables', table, {...table, status : 'AVAILABLE', currentPosOrderId : null, guestCount : 0, occupiedAt : null});
        if (!target || text(target.currentPosOrderId) === binding)
            return;
        const guests = Number.isSafeInteger(order.tableGuestCount) && order.tableGuestCount > 0 ? order.tableGuestCount : 0;
        store.replaceRecord('restaurantTables', target,
                            {...target, status : 'OCCUPIED', currentPosOrderId : binding, guestCount : guests, occupiedAt : new Date(store.now()).toISOString()});
    };
}

// Holding needs "POS_HOLD"; listing "ON_HOLD_VIEW"; reading one (to resume it) and deleting
// "ON_HOLD_RESUME" - the roles that resume a held order are the ones that clear it away.
function addOrderHoldRoutes(router, {store, authenticate, requireMember, requireTask, faults = {}})
{
    const holds = () => {
        if (!store.state.orderHolds)
            store.state.orderHolds = {};
        return store.state.orderHolds;
    };

    function holdIdOf(params)
    {
        const id = text(params.id);
        if (!id || id.length > MAX_HOLD_ID)
            throw new HttpError(400, 'BAD_REQUEST', 'Hold id is required.');
        return id;
    }

    // A held order the caller may see: the caller must belong to the business that holds it.
    function heldFor(user, id, task)
    {
        const held = holds()[id];
        if (!held)
            throw new HttpError(404, 'NOT_FOUND', 'Held order not found.');
        const business = requireMember(user, held.businessId);
        if (task)
            requireTask(user, business, task);
        return held;
    }

    router.add('PUT', 'workflow/order-holds/:id', async ({req, params, body}) => {
        const user = authenticate(req);
        const id = holdIdOf(params);
        if (!isPlainObject(body))
            throw new HttpError(422, 'VALIDATION_ERROR', 'The held order must be an object.');
        const businessId = text(body.senderInfo && body.senderInfo.id);
        if (!businessId)
            throw new HttpError(422, 'VALIDATION_ERROR', 'The held order names no business.');
        requireTask(user, requireMember(user, businessId), 'POS_HOLD');
        const earlier = holds()[id];
        // An id already used by another business is not taken over.
        if (earlier && earlier.businessId !== businessId)
            throw new HttpError(409, 'CONFLICT', 'Hold id is in use.');
        holdTableStep(store, businessId, id, body)();
        const now = new Date(store.now()).toISOString();
        holds()[id] = {
            id,
            businessId,
            order : {...structuredClone(body), holdId : id},
            createdDate : earlier ? earlier.createdDate : now,
            updatedDate : now,
            heldBy : user.id,
        };
        store.save && store.save();
        return {data : {holdId : id}};
    });

    // The held orders of a business, each its order map, to a member who may view them.
    function listHolds(user, businessId)
    {
        if (!businessId)
            throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
        requireTask(user, requireMember(user, businessId), 'ON_HOLD_VIEW');
        return Object.values(holds())
            .filter((h) => h.businessId === businessId)
            .map((h) => ({...structuredClone(h.order), createdDate : h.order.createdDate || h.createdDate}));
    }

    router.add('GET', 'workflow/order-holds', async ({req, query}) => {
        const user = authenticate(req);
        return {data : {holds : listHolds(user, text(query.get('businessId')))}};
    });

    router.add('GET', 'workflow/order-holds/:id', async ({req, params}) => {
        const user = authenticate(req);
        const held = heldFor(user, holdIdOf(params), 'ON_HOLD_RESUME');
        return {data : {HoldOrder : structuredClone(held.order), holdId : held.id}};
    });

    router.add('DELETE', 'workflow/order-holds/:id', async ({req, params}) => {
        const user = authenticate(req);
        const id = holdIdOf(params);
        heldFor(user, id, 'ON_HOLD_RESUME');
        if (faults.refuseDeletes)
            throw new HttpError(503, 'HOLD_DELETE_UNAVAILABLE', 'Held orders cannot be deleted right now.');
        delete holds()[id];
        store.save && store.save();
        return {data : {deleted : true}};
    });

    return {listHolds};
}

// A test-only switch: while it is on, every deletion of a held copy is answered 503, as a back end
// that cannot take it just now; the routes exist only when the back end was started with test
// controls.
function addOrderHoldFaultRoutes(router, {faults, enabled})
{
    if (!enabled)
        return;
    router.add('POST', 'test/order-holds/refuse-deletes', async ({body}) => {
        faults.refuseDeletes = !(body && body.on === false);
        return {data : {refuseDeletes : faults.refuseDeletes}};
    });
}

module.exports = {
    addOrderHoldRoutes,
    addOrderHoldFaultRoutes
};
